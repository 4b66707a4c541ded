#pragma once

#include "streams.h"

#include <string>

// Writes a file so that its target is never seen half written: the content
// goes into a fresh temporary file beside the target (unique name with the
// given prefix, created exclusively, mode 0600), which commit() flushes to
// disk and renames over the target. Until then the target keeps its old
// content; abort() (or destruction without commit) removes the temporary file.
class AtomicFile {
public:
    enum class Kind { Document, Program };
    // ToDisk waits until the content is on disk before the rename, so that a
    // crash leaves the old or the new file; None leaves that to the system.
    enum class Sync { ToDisk, None };

    AtomicFile() = default;
    ~AtomicFile() { abort(); }
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool begin(const std::string& target, const std::string& prefix = "ht");
    OutStream& out() { return out_; }
    const std::string& tempPath() const { return tempPath_; }

    // Document: the mode of the file it replaces, else 0666 less the umask.
    // Program: 0777 less the umask, so the result can be started.
    bool commit(Kind kind = Kind::Document, Sync sync = Sync::ToDisk);
    void abort();

    // Why the last step failed, in the system's words.
    const std::string& error() const { return error_; }

private:
    bool fail(const std::string& why);

    std::string target_;
    std::string tempPath_;
    OutStream out_;
    std::string error_;
};
