/*
 * Builds a packet file (runCreate) or a self-extracting program (runSfx) from a list of files.
 * Header values and an optional metadata CSV go into a HeaderPlan. planEntries then checks each
 * file and collects its entry and header lines, and the target is begun through AtomicFile only if
 * every file passes. For runSfx, the program file from the lbx program's own directory is copied
 * first. Each entry is then written with writeEntry, and the file is committed.
 */
#include "create_command.h"

#include "atomic_file.h"
#include "exit_codes.h"
#include "header_line.h"
#include "header_plan.h"
#include "packet_writer.h"
#include "payload.h"
#include "self_location.h"
#include "streams.h"
#include "viewing.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

// Why a file's name cannot be stored under FILE:, or empty when it can. A
// line break would start header lines of its own; blanks and control bytes
// at either end would be trimmed away on reading.
std::string storedNameProblem(const std::string& name)
{
    if (name.empty() || name == "." || name == "..") {
        return "does not name a file";
    }
    if (name.find_first_of("\r\n") != std::string::npos) {
        return "its name holds a line break";
    }
    // A name equals its trimmed form only when no blank or control byte sits at either end, so "
    // a.txt" is refused.
    if (trimControls(name) != name) {
        return "its name begins or ends with a blank or control character";
    }
    return {};
}

struct NewEntry {
    TPack pack;
    HeaderLines headers;
};

// Checks every file and gathers its entry before anything is written.
bool planEntries(const CreateOptions& options, HeaderPlan& plan, std::vector<NewEntry>& planned)
{
    // A refused file does not stop the loop, so one run reports every bad file.
    bool ok = true;
    for (const std::string& path : options.files) {
        std::string name = fileNamePart(path);
        if (std::string problem = storedNameProblem(name); !problem.empty()) {
            report(path + ": " + problem + "; refused");
            ok = false;
            continue;
        }
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) {
            report(path + ": " + std::strerror(errno));
            ok = false;
            continue;
        }
        if (!S_ISREG(st.st_mode)) {
            report(path + ": not a regular file; refused");
            ok = false;
            continue;
        }
        NewEntry entry;
        entry.pack.sourcefile = path;
        entry.pack.filename = name;
        entry.pack.info = name;
        entry.pack.len = st.st_size;
        entry.headers = plan.linesFor(path, name);
        planned.push_back(std::move(entry));
    }
    // Metadata rows that matched no file only produce a warning; they do not make the build fail.
    for (const Metadata::Row* row : plan.unusedRows()) {
        report("warning: " + options.metadata + ": row " + std::to_string(row->row) + " names \"" + row->file +
               "\", which is not among the files");
    }
    return ok;
}

bool copyProgram(const std::string& programPath, OutStream& out)
{
    InStream program;
    if (!program.open(programPath)) {
        report(programPath + ": " + program.error());
        return false;
    }
    // The self-extractor looks for its packet at PAYLOAD_OFFSET only; any
    // other length makes a program that lists nothing.
    if (program.size() != PAYLOAD_OFFSET) {
        report(programPath + ": " + std::to_string(program.size()) + " bytes, but a self-extracting program needs " +
               std::to_string(PAYLOAD_OFFSET));
        return false;
    }
    // Whichever stream failed supplies the reason shown.
    if (!copyBytes(program, program.size(), out)) {
        report(programPath + ": " + (out.failed() ? out.error() : program.error()));
        return false;
    }
    return true;
}

// Bad header values end with kExitUsage and every other error with kExitFailure. The target is
// begun only after every file has been checked, so a refused file never begins it.
int build(const CreateOptions& options, const std::string& programPath)
{
    HeaderPlan plan;
    for (const std::string& keyValue : options.headers) {
        std::string error;
        if (!plan.addCommonValue(keyValue, error)) {
            report(error);
            return kExitUsage;
        }
    }
    if (!options.metadata.empty()) {
        Metadata metadata;
        std::string error;
        if (!readMetadataCsv(options.metadata, metadata, error) || !plan.addMetadata(std::move(metadata), error)) {
            report(error);
            return kExitFailure;
        }
    }
    std::vector<NewEntry> planned;
    if (!planEntries(options, plan, planned)) {
        report(options.target + ": not written");
        return kExitFailure;
    }

    AtomicFile file;
    if (!file.begin(options.target)) {
        report(options.target + ": " + file.error());
        return kExitFailure;
    }
    // An empty programPath means a plain packet with no program part.
    if (!programPath.empty() && !copyProgram(programPath, file.out())) {
        report(options.target + ": not written");
        return kExitFailure;
    }
    for (const NewEntry& entry : planned) {
        std::string error;
        if (!writeEntry(file.out(), entry.pack, entry.headers, error)) {
            report(options.target + ": " + error + "; not written");
            return kExitFailure;
        }
    }
    // The kind passed to commit follows whether a program part was written.
    AtomicFile::Kind kind = programPath.empty() ? AtomicFile::Kind::Document : AtomicFile::Kind::Program;
    if (!file.commit(kind, options.sync ? AtomicFile::Sync::ToDisk : AtomicFile::Sync::None)) {
        report(options.target + ": " + file.error());
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace

int runCreate(const CreateOptions& options) { return build(options, {}); }

int runSfx(const CreateOptions& options)
{
    std::string directory = programDirectory();
    if (directory.empty()) {
        report("cannot find the directory of the lbx program, where lbxsfx.dat lies");
        return kExitFailure;
    }
    // The self-extracting program is read from the directory that holds the lbx program itself.
    return build(options, joinPath(directory, kSfxProgramFile));
}
