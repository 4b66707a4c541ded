/*
 * Provides buffered file streams built on descriptors. InStream reads with pread at its own
 * position, limited to the size seen at open time, so the descriptor's file offset is never used.
 * OutStream collects writes in a 1 MiB buffer and keeps only the first error, which it reports at
 * flushToDisk() or close(). copyBytes moves a byte range between the two, first inside the kernel
 * and then in blocks.
 */
#include "streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kReadBlock = 64 * 1024;
constexpr std::size_t kWriteBlock = 1024 * 1024;
constexpr std::size_t kCopyBlock = 1024 * 1024;

} // namespace

InStream::~InStream() { close(); }

bool InStream::open(const std::string& path)
{
    close();
    // O_CLOEXEC keeps the descriptor out of programs this process starts.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail(errno);
        return false;
    }
    return adopt(fd);
}

// Takes ownership of fd even when it fails: the descriptor is closed on every error path.
bool InStream::adopt(int fd)
{
    close();
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        fail(errno);
        ::close(fd);
        return false;
    }
    // Directories are refused with EISDIR, since a byte stream cannot be read from them.
    if (S_ISDIR(st.st_mode)) {
        fail(EISDIR);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    // The size is fixed here, and reads never go past it even if the file grows later.
    size_ = st.st_size;
    pos_ = 0;
    bufStart_ = 0;
    bufLen_ = 0;
    failed_ = false;
    error_.clear();
    return true;
}

void InStream::close()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = -1;
    size_ = 0;
    pos_ = 0;
    bufLen_ = 0;
}

// Only moves the position, without reading; it saturates at the largest value instead of
// overflowing.
void InStream::skip(std::int64_t n)
{
    if (n <= 0) {
        return;
    }
    if (pos_ > std::numeric_limits<std::int64_t>::max() - n) {
        pos_ = std::numeric_limits<std::int64_t>::max();
    } else {
        pos_ += n;
    }
}

void InStream::fail(int err)
{
    failed_ = true;
    error_ = std::strerror(err);
}

bool InStream::fill()
{
    if (fd_ < 0 || pos_ >= size_) {
        return false;
    }
    if (buf_.size() < kReadBlock) {
        buf_.resize(kReadBlock);
    }
    for (;;) {
        // pread at pos_ leaves the descriptor's own offset untouched.
        ssize_t got = ::pread(fd_, buf_.data(), buf_.size(), pos_);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            fail(errno);
            bufLen_ = 0;
            return false;
        }
        bufStart_ = pos_;
        bufLen_ = got;
        // Zero bytes means the file shrank below the size seen at open time; the buffer is then
        // empty.
        return got > 0;
    }
}

int InStream::getByteSlow()
{
    if (!fill()) {
        return -1;
    }
    // After fill() the buffer starts at pos_, so this is its first byte.
    return static_cast<unsigned char>(buf_[static_cast<std::size_t>(pos_++ - bufStart_)]);
}

std::size_t InStream::read(char* out, std::size_t n)
{
    std::size_t done = 0;
    while (done < n) {
        // Bytes already buffered at the current position are served from the buffer first.
        if (pos_ >= bufStart_ && pos_ < bufStart_ + bufLen_) {
            auto avail = static_cast<std::size_t>(bufStart_ + bufLen_ - pos_);
            std::size_t take = std::min(avail, n - done);
            std::memcpy(out + done, buf_.data() + (pos_ - bufStart_), take);
            pos_ += static_cast<std::int64_t>(take);
            done += take;
            continue;
        }
        if (fd_ < 0 || pos_ >= size_) {
            break;
        }
        // Large reads go straight into the caller's block.
        if (n - done >= kReadBlock) {
            ssize_t got = ::pread(fd_, out + done, n - done, pos_);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                fail(errno);
                break;
            }
            if (got == 0) {
                break;
            }
            pos_ += got;
            done += static_cast<std::size_t>(got);
            continue;
        }
        // A failed or empty fill ends the read short; the caller sees fewer than n bytes.
        if (!fill()) {
            break;
        }
    }
    return done;
}

OutStream::~OutStream()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool OutStream::create(const std::string& path)
{
    // 0666 is further reduced by the process's umask.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        fail(errno);
        return false;
    }
    return adopt(fd);
}

bool OutStream::adopt(int fd)
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = fd;
    used_ = 0;
    failed_ = false;
    error_.clear();
    // Any bytes still buffered from an earlier descriptor are dropped.
    buf_.resize(kWriteBlock);
    return true;
}

void OutStream::fail(int err)
{
    // Only the first error is kept, so later failures do not hide the cause.
    if (!failed_) {
        failed_ = true;
        error_ = std::strerror(err);
    }
}

bool OutStream::drain()
{
    std::size_t done = 0;
    while (done < used_ && !failed_) {
        ssize_t put = ::write(fd_, buf_.data() + done, used_ - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        // A write that moves nothing counts as EIO, which keeps the loop from spinning.
        if (put <= 0) {
            fail(put < 0 ? errno : EIO);
            break;
        }
        done += static_cast<std::size_t>(put);
    }
    // The buffer is emptied even after a failure, and its unwritten bytes are lost.
    used_ = 0;
    return !failed_;
}

void OutStream::write(const char* data, std::size_t n)
{
    // After a failure every further write is dropped; the error shows at flushToDisk() or close().
    if (failed_ || fd_ < 0) {
        return;
    }
    while (n > 0) {
        std::size_t take = std::min(n, buf_.size() - used_);
        std::memcpy(buf_.data() + used_, data, take);
        used_ += take;
        data += take;
        n -= take;
        // The buffer is written out only when it is full, so a small write never reaches the file
        // on its own.
        if (used_ == buf_.size() && !drain()) {
            return;
        }
    }
}

bool OutStream::flushToDisk()
{
    if (fd_ < 0) {
        return false;
    }
    if (!drain()) {
        return false;
    }
    // fsync runs only after all buffered bytes reach the file, so "on disk" covers the whole
    // content.
    if (::fsync(fd_) != 0) {
        fail(errno);
    }
    return !failed_;
}

bool OutStream::close()
{
    if (fd_ < 0) {
        // A second close reports the stored status and does nothing else.
        return !failed_;
    }
    drain();
    if (::close(fd_) != 0) {
        fail(errno);
    }
    fd_ = -1;
    return !failed_;
}

namespace {

// Hands as much as it can of count bytes from the source to the output
// inside the kernel, sparing two copies through user memory; returns how many
// it moved. The output's buffer must be empty. It stops early, without
// failing either side, whenever the system cannot do it (other file systems,
// pipes, old kernels) or reports an error: the block copy then goes on from
// there and tells which side is at fault.
std::int64_t kernelCopy(int fromFd, std::int64_t fromPos, std::int64_t count, int toFd)
{
    std::int64_t done = 0;
    while (done < count) {
        // A fresh copy of the position is passed on each call, so the source descriptor's offset
        // is never touched.
        loff_t pos = fromPos + done;
        // Each call asks for at most 1 GiB.
        const auto want = static_cast<std::size_t>(std::min<std::int64_t>(count - done, std::int64_t{1} << 30));
        // A null output offset writes at the output descriptor's file offset, so any buffered
        // bytes must already be written.
        ssize_t moved = ::copy_file_range(fromFd, &pos, toFd, nullptr, want, 0);
        if (moved < 0 && errno == EINTR) {
            continue;
        }
        if (moved <= 0) {
            // Zero means the source has ended or the system copied nothing; either way the block
            // copy takes over.
            break;
        }
        done += moved;
    }
    return done;
}

} // namespace

bool copyBytes(InStream& from, std::int64_t count, OutStream& to)
{
    if (count <= 0) {
        return true;
    }
    if (from.fd_ >= 0 && to.fd_ >= 0 && !to.failed_) {
        // Buffered bytes are written first so the kernel copy lands after them.
        if (!to.drain()) {
            return false;
        }
        const std::int64_t moved = kernelCopy(from.fd_, from.pos_, count, to.fd_);
        // The input buffer stays valid, since it is tied to the file position it was read from,
        // not to pos_.
        from.pos_ += moved;
        count -= moved;
        if (count == 0) {
            return true;
        }
    }
    // The block holds min(count, 1 MiB) bytes, and at least one.
    std::vector<char> block(static_cast<std::size_t>(std::min<std::int64_t>(
        std::max<std::int64_t>(count, 1), static_cast<std::int64_t>(kCopyBlock))));
    while (count > 0) {
        auto want = static_cast<std::size_t>(std::min<std::int64_t>(count, static_cast<std::int64_t>(block.size())));
        std::size_t got = from.read(block.data(), want);
        if (got > 0) {
            to.write(block.data(), got);
        }
        if (to.failed()) {
            return false;
        }
        // A short read means the source ended or failed; callers tell the two apart through
        // from.failed().
        if (got < want) {
            return false;
        }
        count -= static_cast<std::int64_t>(got);
    }
    return true;
}
