#include "atomic_file.h"

#include "viewing.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t currentUmask()
{
    // The umask can only be read by setting it, so it is set to 0 and the old value is put back at
    // once.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

// Records why, then drops the temporary file, so every failed step leaves the target unchanged.
bool AtomicFile::fail(const std::string& why)
{
    error_ = why;
    abort();
    return false;
}

// Writes into a new temporary file in the target's directory, which keeps the later rename within
// one file system.
bool AtomicFile::begin(const std::string& target, const std::string& prefix)
{
    // A temporary file left from an earlier begin() is removed first.
    abort();
    error_.clear();
    target_ = target;
    std::string dir = directoryPart(target);
    // A target without a directory part gets its temporary file in the current directory; mkostemp
    // replaces the six X's in place.
    std::string pattern = joinPath(dir.empty() ? "." : dir, prefix + "XXXXXX");
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        error_ = std::strerror(errno);
        return false;
    }
    tempPath_ = pattern;
    out_.adopt(fd);
    return true;
}

bool AtomicFile::commit(Kind kind, Sync sync)
{
    if (tempPath_.empty()) {
        // commit() without a successful begin() reports the error begin() left behind, or EBADF's
        // text if there is none.
        return fail(error_.empty() ? std::strerror(EBADF) : error_);
    }
    // The sync comes before the close, and a failed close also fails the commit, because buffered
    // write errors only show at that point.
    if ((sync == Sync::ToDisk && !out_.flushToDisk()) || !out_.close()) {
        return fail(out_.error());
    }
    mode_t mode = 0;
    struct stat old {};
    if (kind == Kind::Program) {
        mode = 0777 & ~currentUmask();
    } else if (::stat(target_.c_str(), &old) == 0) {
        // Keeps every permission bit of the replaced file, setuid, setgid and sticky included.
        mode = old.st_mode & 07777;
    } else {
        mode = 0666 & ~currentUmask();
    }
    if (::chmod(tempPath_.c_str(), mode) != 0) {
        return fail(std::strerror(errno));
    }
    if (::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        return fail(std::strerror(errno));
    }
    // Cleared only after the rename, so abort() and the destructor no longer unlink a path that is
    // now the target.
    tempPath_.clear();
    return true;
}

void AtomicFile::abort()
{
    if (out_.isOpen()) {
        out_.close();
    }
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
}
