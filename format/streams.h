#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Buffered, 64-bit file streams for the packet code. Reading a packet means
// many tiny reads (one header byte at a time) and long forward skips over
// data; both must cost next to no system calls.

class OutStream;

class InStream {
public:
    InStream() = default;
    ~InStream();
    InStream(const InStream&) = delete;
    InStream& operator=(const InStream&) = delete;

    // Opens a file for reading. On failure returns false and error() tells why.
    bool open(const std::string& path);
    // Reads from an already open descriptor, which the stream then owns.
    bool adopt(int fd);
    void close();
    bool isOpen() const { return fd_ >= 0; }

    std::int64_t size() const { return size_; }
    std::int64_t position() const { return pos_; }
    bool atEnd() const { return pos_ >= size_; }

    // Any position is allowed, also one past the end; reads there just fail.
    void seek(std::int64_t pos) { pos_ = pos < 0 ? 0 : pos; }
    // Moves forward by n bytes without reading them; saturates instead of overflowing.
    void skip(std::int64_t n);

    // Next byte (0..255), or -1 at the end or on a read error.
    int getByte()
    {
        if (pos_ >= bufStart_ && pos_ < bufStart_ + bufLen_) {
            return static_cast<unsigned char>(buf_[static_cast<std::size_t>(pos_++ - bufStart_)]);
        }
        return getByteSlow();
    }

    // Reads up to n bytes at the current position; returns how many were read.
    std::size_t read(char* out, std::size_t n);

    // True once a read failed for another reason than the end of the file.
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

private:
    friend bool copyBytes(InStream& from, std::int64_t count, OutStream& to);
    int getByteSlow();
    bool fill();
    void fail(int err);

    int fd_ = -1;
    std::int64_t size_ = 0;
    std::int64_t pos_ = 0;
    std::vector<char> buf_;
    std::int64_t bufStart_ = 0;
    std::int64_t bufLen_ = 0;
    bool failed_ = false;
    std::string error_;
};

class OutStream {
public:
    OutStream() = default;
    ~OutStream();
    OutStream(const OutStream&) = delete;
    OutStream& operator=(const OutStream&) = delete;

    // Creates or truncates a file (mode 0666 less the umask).
    bool create(const std::string& path);
    // Writes to an already open descriptor, which the stream then owns.
    bool adopt(int fd);

    void write(const char* data, std::size_t n);
    void write(const std::string& s) { write(s.data(), s.size()); }
    // Writes the buffer out and asks the system to put it on disk.
    bool flushToDisk();
    // Writes the buffer out and closes; false when anything failed on the way.
    bool close();
    bool isOpen() const { return fd_ >= 0; }

    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

private:
    friend bool copyBytes(InStream& from, std::int64_t count, OutStream& to);
    bool drain();
    void fail(int err);

    int fd_ = -1;
    std::vector<char> buf_;
    std::size_t used_ = 0;
    bool failed_ = false;
    std::string error_;
};

// Copies exactly count bytes from the source's position on: inside the
// kernel where the system can (copy_file_range), else in blocks through
// memory. False when the source ends early or either side fails.
bool copyBytes(InStream& from, std::int64_t count, OutStream& to);
