/*
 * Runs the self-extractor from the command line with CLI11. describe sets up the same three
 * options for parsing and for the usage text. runCommandLine then parses, checks that exactly one
 * command was given and that the program file is open, loads the entry list, and hands off to
 * listing, extracting every entry, or copying the whole packet. Normal output goes to out and
 * errors to err, each error prefixed with the program's file name, and the result is one of the
 * kExit statuses.
 */
#include "headless.h"

#include "payload.h"
#include "sfx_image.h"
#include "viewing.h"

#include <CLI/CLI.hpp>

namespace {

// Filled in by CLI11 while parsing; the fields stay at these defaults for options not given.
struct Options {
    bool list = false;
    std::string extractAll;
    std::string extractPacket;
};

// Binds the options to the fields of options, so options must outlive the parse. Both
// commandLineUsage and runCommandLine call it on a fresh app, which keeps the help text and the
// accepted options the same.
void describe(CLI::App& app, Options& options)
{
    app.description("Lists or extracts the files packed into this self-extracting program.\n"
                    "Without options it opens its window, which needs a display.");
    app.add_flag("--list", options.list,
                 "List the entries in packet order: length, a tab, the stored file name, a tab, the info text "
                 "(a tab or backslash inside a field as \\t or \\\\)");
    app.add_option("--extract-all", options.extractAll,
                   "Extract every entry into the existing directory DIR under its own file name")
        ->check(CLI::ExistingDirectory.description(""))
        ->type_name("DIR");
    app.add_option("--extract-packet", options.extractPacket,
                   "Write the packet behind the program, byte for byte, to FILE")
        ->type_name("FILE");
}

// Exactly one command: checked after parsing, so that a mistyped option is
// reported as such rather than as a missing command.
bool oneCommandGiven(const CLI::App& app)
{
    // Counts by name, so these names must match those given in describe; CLI11's get_option throws
    // for a name it does not know.
    std::size_t given = 0;
    for (const char* name : {"--list", "--extract-all", "--extract-packet"}) {
        given += app.get_option(name)->count() > 0 ? 1 : 0;
    }
    return given == 1;
}

// A tab becomes the two characters \t and a backslash becomes \\, so no field holds a raw tab and
// each escape reads back one way only.
std::string listField(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

int listEntries(const SfxImage& image, std::ostream& out)
{
    for (const TPack& entry : image.entries) {
        // One line per entry in packet order, with the length printed as a decimal number.
        out << entry.len << '\t' << listField(entry.filename) << '\t' << listField(entry.info) << '\n';
    }
    out.flush();
    return kExitOk;
}

// Keeps going after a failed entry, so every entry that can be written still is; the result is
// kExitWriteFailed if any entry failed. Entries sharing an output name overwrite each other in
// turn.
int extractAll(SfxImage& image, const std::string& directory, const std::string& program, std::ostream& err)
{
    int status = kExitOk;
    for (const TPack& entry : image.entries) {
        std::string path = joinPath(directory, outputName(entry.filename));
        if (!image.copyRange(path, entry.offset, entry.len)) {
            err << program << ": Couldn't create output file " << path << " for the entry \"" << entry.filename
                << "\": " << image.copyError() << '\n';
            status = kExitWriteFailed;
        }
    }
    return status;
}

int extractPacket(SfxImage& image, const std::string& file, const std::string& program, std::ostream& err)
{
    // Copies from PAYLOAD_OFFSET to the end of the program file without using the entry list; a
    // negative packetLength makes copyRange fail with its own message.
    if (!image.copyRange(file, PAYLOAD_OFFSET, image.packetLength())) {
        err << program << ": Couldn't create output file " << file << ": " << image.copyError() << '\n';
        return kExitWriteFailed;
    }
    return kExitOk;
}

} // namespace

std::string commandLineUsage(const std::string& programName)
{
    CLI::App app;
    app.name(programName);
    Options options;
    describe(app, options);
    return app.help();
}

int runCommandLine(int argc, const char* const* argv, SfxImage& image, std::ostream& out, std::ostream& err)
{
    // Messages name the file part of argv[0], or "lbxsfx" when argc is 0.
    std::string program = fileNamePart(argc > 0 ? argv[0] : "lbxsfx");
    CLI::App app;
    app.name(program);
    Options options;
    describe(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return kExitOk;
    } catch (const CLI::ParseError& error) {
        err << program << ": " << error.what() << "\n\n" << app.help();
        return kExitUsage;
    }
    // Checked only after a successful parse, so an unknown option is reported by CLI11 first.
    if (!oneCommandGiven(app)) {
        err << program << ": give exactly one of --list, --extract-all DIR and --extract-packet FILE\n\n"
            << app.help();
        return kExitUsage;
    }
    // An unopened program file returns kExitWriteFailed, not the usage status.
    if (!image.exestream.isOpen()) {
        err << program << ": Couldn't open myself for input: " << image.exestream.error() << '\n';
        return kExitWriteFailed;
    }
    // The result is not checked: without a packet, entries stays empty, so --list prints nothing
    // and --extract-all writes nothing.
    image.Loadfile();
    if (options.list) {
        return listEntries(image, out);
    }
    if (!options.extractAll.empty()) {
        return extractAll(image, options.extractAll, program, err);
    }
    // With --list and --extract-all ruled out, the one command given must be --extract-packet.
    return extractPacket(image, options.extractPacket, program, err);
}
