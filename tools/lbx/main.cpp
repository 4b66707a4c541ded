// lbx: packets from the command line.

#include "check_command.h"
#include "create_command.h"
#include "exit_codes.h"
#include "extract_command.h"
#include "list_command.h"

#include <CLI/CLI.hpp>


#ifndef LBX_VERSION
// Used when the build defines no version, so --version still prints a line.
#define LBX_VERSION "unknown"
#endif

namespace {

// create and sfx share these options, each writing into its own CreateOptions.
void addBuildOptions(CLI::App& command, CreateOptions& options)
{
    // required() makes a call with no FILE a usage error.
    command.add_option("FILE", options.files, "Files to pack, in this order; each is stored under its name without directories")
        ->required();
    // allow_extra_args(false) makes each --header take exactly one value, so a file name after it
    // is not taken as another header.
    command.add_option("--header", options.headers, "A header value for every file, e.g. --header customer=ACME (repeatable)")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false);
    command.add_option("--metadata", options.metadata,
                       "CSV file: first column the file name, header row the header names, one row per file")
        ->type_name("CSV");
    // A callback flag, because sync defaults to true and this flag can only turn it off.
    command.add_flag_callback("--no-sync", [&options] { options.sync = false; },
                              "Do not wait for the disk before replacing the target (faster; a crash may lose the new file)");
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"lbx: list, extract, create and check Lumbrix packets."};
    app.name("lbx");
    app.set_version_flag("--version", std::string("lbx ") + LBX_VERSION);
    // Exactly one subcommand must be given, so after a successful parse one of the six has been
    // parsed.
    app.require_subcommand(1);
    app.footer("Exit status: 0 success, 1 a file could not be read or written (or check found faults), 2 usage error.");

    ListOptions list;
    CLI::App* listCommand = app.add_subcommand("list", "Show the entries as the packet editor's table: FILE:, LEN:, INFO:, "
                                                       "then every other header in order of first appearance");
    listCommand->add_option("PACKET", list.packet, "Packet file")->required();
    auto* csv = listCommand->add_flag_callback("--csv", [&] { list.shape = ListOptions::Shape::Csv; },
                                               "CSV (RFC 4180) with the header names as the header row");
    auto* json = listCommand->add_flag_callback("--json", [&] { list.shape = ListOptions::Shape::Json; },
                                                "A JSON array with one object per entry");
    // Giving both --csv and --json is a parse error; with neither, shape stays Plain.
    csv->excludes(json);

    ExtractOptions extract;
    CLI::App* extractCommand = app.add_subcommand("extract", "Write entries into a directory under their file names, "
                                                             "without any directory part the stored name carries");
    extractCommand->add_option("PACKET", extract.packet, "Packet file")->required();
    // NAME takes any number of values; none leaves names empty, which runExtract treats as every
    // entry.
    extractCommand->add_option("NAME", extract.names, "Entries to extract (stored name or file name); all when none is given");
    extractCommand->add_option("-C,--directory", extract.directory, "Directory to write into (default: the current one)")
        ->type_name("DIR");

    CreateOptions create;
    CLI::App* createCommand = app.add_subcommand("create", "Pack files into a new packet; an existing file of that "
                                                           "name is replaced only once the new one is complete");
    createCommand->add_option("PACKET", create.target, "Packet file to write")->required();
    addBuildOptions(*createCommand, create);

    CreateOptions sfx;
    CLI::App* sfxCommand = app.add_subcommand("sfx", "Pack files into a self-extracting program, made from lbxsfx.dat "
                                                     "beside lbx");
    sfxCommand->add_option("OUT", sfx.target, "Program file to write")->required();
    addBuildOptions(*sfxCommand, sfx);

    CatOptions cat;
    CLI::App* catCommand = app.add_subcommand("cat", "Write one entry's bytes to standard output");
    catCommand->add_option("PACKET", cat.packet, "Packet file")->required();
    // Of several entries with this name, runCat writes the last, the one extract leaves on disk.
    catCommand->add_option("NAME", cat.name, "The entry (stored name or file name); of several, the last")->required();

    std::string checkPacket;
    CLI::App* checkCommand = app.add_subcommand("check", "Check the packet's structure: data running past the end, "
                                                         "bytes after the last entry, malformed lengths");
    checkCommand->add_option("PACKET", checkPacket, "Packet file")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // app.exit prints the help, version or parse error and returns a code; zero, for help or
        // version, maps to success and anything else to the usage status.
        return app.exit(e) == 0 ? kExitOk : kExitUsage;
    }

    // The option structs live in main because CLI11 writes into them during parse.
    if (listCommand->parsed()) {
        return runList(list);
    }
    if (extractCommand->parsed()) {
        return runExtract(extract);
    }
    if (createCommand->parsed()) {
        return runCreate(create);
    }
    if (sfxCommand->parsed()) {
        return runSfx(sfx);
    }
    if (catCommand->parsed()) {
        return runCat(cat);
    }
    // Reached only when check was the subcommand, as require_subcommand(1) rules out having none.
    return runCheck(checkPacket);
}
