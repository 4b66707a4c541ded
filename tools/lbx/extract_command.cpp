#include "extract_command.h"

#include "atomic_file.h"
#include "entry_output.h"
#include "exit_codes.h"
#include "packet_reading.h"
#include "streams.h"
#include "viewing.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string describe(const TPack& entry) { return "entry \"" + entry.filename + "\""; }

// Writes one entry into dir. The file appears complete or not at all: the
// bytes go to a temporary file in dir that is then renamed over the name, so
// a symbolic link already standing under that name is replaced, never
// followed out of dir.
bool extractEntry(InStream& packet, const TPack& entry, const std::string& dir)
{
    std::string name = safeOutputName(entry);
    if (name.empty()) {
        report(entry.sourcefile + ": " + describe(entry) + " has no file name to write under; skipped");
        return false;
    }
    if (!dataIsComplete(entry, packet)) {
        report(entry.sourcefile + ": " + describe(entry) + ": its data runs past the end of the packet; not written");
        return false;
    }
    std::string target = joinPath(dir, name);
    AtomicFile file;
    if (!file.begin(target, ".lbx-")) {
        report(target + ": " + file.error());
        return false;
    }
    packet.seek(entry.offset);
    if (!copyBytes(packet, entry.len, file.out())) {
        report(target + ": " + (file.out().failed() ? file.out().error() : entry.sourcefile + ": " + packet.error()));
        return false;
    }
    // Extracted files can be made again from the packet; like tar, do not wait for the disk.
    if (!file.commit(AtomicFile::Kind::Document, AtomicFile::Sync::None)) {
        report(target + ": " + file.error());
        return false;
    }
    return true;
}

bool isDirectory(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

int runExtract(const ExtractOptions& options)
{
    if (!isDirectory(options.directory)) {
        report(options.directory + ": not a directory");
        return kExitFailure;
    }
    std::vector<TPack> entries;
    std::string error;
    if (!readEntries(options.packet, entries, error)) {
        report(error);
        return kExitFailure;
    }

    bool ok = true;
    std::vector<bool> chosen(entries.size(), options.names.empty());
    for (const std::string& name : options.names) {
        std::vector<std::size_t> found = entriesNamed(entries, name);
        if (found.empty()) {
            report(options.packet + ": no entry named \"" + name + "\"");
            ok = false;
        }
        for (std::size_t i : found) {
            chosen[i] = true;
        }
    }

    InStream packet;
    if (!packet.open(options.packet)) {
        report(options.packet + ": " + packet.error());
        return kExitFailure;
    }
    // In packet order, so that of two entries with one name the later one stays.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (chosen[i] && !extractEntry(packet, entries[i], options.directory)) {
            ok = false;
        }
    }
    return ok ? kExitOk : kExitFailure;
}

int runCat(const CatOptions& options)
{
    std::vector<TPack> entries;
    std::string error;
    if (!readEntries(options.packet, entries, error)) {
        report(error);
        return kExitFailure;
    }
    std::vector<std::size_t> found = entriesNamed(entries, options.name);
    if (found.empty()) {
        report(options.packet + ": no entry named \"" + options.name + "\"");
        return kExitFailure;
    }
    // The one that extract leaves behind when several share the name.
    const TPack& entry = entries[found.back()];

    InStream packet;
    if (!packet.open(options.packet)) {
        report(options.packet + ": " + packet.error());
        return kExitFailure;
    }
    if (!dataIsComplete(entry, packet)) {
        report(options.packet + ": " + describe(entry) + ": its data runs past the end of the packet");
        return kExitFailure;
    }
    int fd = ::dup(STDOUT_FILENO);
    if (fd < 0) {
        report(std::string("standard output: ") + std::strerror(errno));
        return kExitFailure;
    }
    OutStream out;
    out.adopt(fd);
    packet.seek(entry.offset);
    bool copied = copyBytes(packet, entry.len, out);
    if (!out.close() || !copied) {
        report(out.failed() ? "standard output: " + out.error() : options.packet + ": " + packet.error());
        return kExitFailure;
    }
    return kExitOk;
}
