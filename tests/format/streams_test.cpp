/*
 * Tests copyBytes, which moves a byte range from an InStream, starting at its current position,
 * into an OutStream. The three cases cover ordering against buffered writes on a regular file,
 * copying into a pipe, and how a size-limited output is reported. Each test writes a source into a
 * TempDir and checks the destination by reading it back.
 */
#include "file_size_limit.h"
#include "streams.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Each byte is the low byte of i * 31 + i / 977. The slow second term shifts the 256-byte cycle
// every 977 bytes, so a block copied from the wrong offset does not compare equal. For i = 1000
// the value is 31001, whose low byte is 25.
std::string pattern(std::size_t n)
{
    std::string data(n, '\0');
    for (std::size_t i = 0; i < n; ++i) {
        data[i] = static_cast<char>(i * 31 + i / 977);
    }
    return data;
}

// The copy may bypass the output's buffer; what was written before and after
// it must still land in order.
TEST(CopyBytes, KeepsBufferedWritesInOrder)
{
    TempDir dir;
    const std::string data = pattern(2 * 1024 * 1024 + 5);
    InStream in;
    ASSERT_TRUE(in.open(dir.write("src", data)));
    // Starting at 3 checks that the copy begins at the input's position and not at the file start,
    // so after 1000000 bytes the position is 1000003.
    in.seek(3);
    OutStream out;
    ASSERT_TRUE(out.create(dir.file("dst")));
    out.write("head");
    ASSERT_TRUE(copyBytes(in, 1000000, out));
    EXPECT_EQ(in.position(), 1000003);
    out.write("mid");
    ASSERT_TRUE(copyBytes(in, 7, out));
    out.write("tail");
    ASSERT_TRUE(out.close());
    EXPECT_EQ(readBytes(dir.file("dst")), "head" + data.substr(3, 1000000) + "mid" + data.substr(1000003, 7) + "tail");
}

// A pipe takes no kernel file copy; the bytes go through memory instead.
TEST(CopyBytes, CopiesIntoAPipe)
{
    TempDir dir;
    const std::string data = pattern(20000);
    InStream in;
    ASSERT_TRUE(in.open(dir.write("src", data)));
    int fds[2];
    // All 20001 bytes are written before anything is read, so they must fit in the pipe's buffer
    // at once.
    ASSERT_EQ(::pipe(fds), 0);
    OutStream out;
    out.adopt(fds[1]);
    out.write("x");
    ASSERT_TRUE(copyBytes(in, static_cast<std::int64_t>(data.size()), out));
    ASSERT_TRUE(out.close());
    std::string got(data.size() + 10, '\0');
    const ssize_t n = ::read(fds[0], got.data(), got.size());
    ::close(fds[0]);
    ASSERT_EQ(n, static_cast<ssize_t>(data.size()) + 1);
    got.resize(static_cast<std::size_t>(n));
    EXPECT_EQ(got, "x" + data);
}

TEST(CopyBytes, FullOutputFailsTheOutput)
{
    TempDir dir;
    const std::string data = pattern(3 * 1024 * 1024);
    InStream in;
    ASSERT_TRUE(in.open(dir.write("src", data)));
    OutStream out;
    ASSERT_TRUE(out.create(dir.file("dst")));
    {
        // The limit holds only inside this block. The 3 MiB copy exceeds it, and the failure must
        // land on the output while the input stays unfailed.
        FileSizeLimit full(1024 * 1024);
        EXPECT_FALSE(copyBytes(in, static_cast<std::int64_t>(data.size()), out));
    }
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(out.error(), "File too large");
    EXPECT_FALSE(in.failed());
}

} // namespace
