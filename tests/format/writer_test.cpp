/*
 * Tests writeEntry and AtomicFile. writeEntry appends one packet entry to an OutStream: the magic
 * line, FILE:, LEN:, the extra header lines, a blank line, then the data read from a range of a
 * source file. AtomicFile writes into a temporary beside the target and replaces the target only
 * on commit. Its tests check the temporary's name and mode and the modes after commit. They also
 * check that no temporary is left after a commit or after destruction without one.
 */
#include "atomic_file.h"
#include "packet_walk.h"
#include "packet_writer.h"
#include "temp_dir.h"
#include "viewing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

// Counts directory entries one level deep; the AtomicFile tests expect 1, the target alone.
std::size_t filesIn(const std::string& dir)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& item : std::filesystem::directory_iterator(dir)) {
        ++n;
    }
    return n;
}

TEST(WriteEntry, WritesTheExampleByteForByte)
{
    TempDir dir;
    TPack entry;
    entry.sourcefile = dir.write("a.txt", "xxhelloyy");
    entry.filename = "a.txt";
    entry.offset = 2;
    entry.len = 5;
    OutStream out;
    ASSERT_TRUE(out.create(dir.file("p.lbx")));
    std::string error;
    // Offset 2 and length 5 take "hello" out of "xxhelloyy". Of the extra headers only INFO:
    // survives, trimmed of blanks and the tab. A blank-only value, an empty key and a key without
    // a colon are dropped.
    ASSERT_TRUE(writeEntry(out, entry, {{"INFO:", "  demo \t"}, {"EMPTY:", "   "}, {"", "lost"}, {"NOCOLON", "v"}}, error));
    ASSERT_TRUE(out.close());
    EXPECT_EQ(readBytes(dir.file("p.lbx")), "LBXID:1.0\r\nFILE:a.txt\r\nLEN:5\r\nINFO:demo\r\n\r\nhello");
}

TEST(WriteEntry, LineBreaksInValuesBecomeBlanks)
{
    TempDir dir;
    TPack entry{dir.write("f", ""), "", "f", 0, 0, false};
    OutStream out;
    ASSERT_TRUE(out.create(dir.file("p.lbx")));
    std::string error;
    ASSERT_TRUE(writeEntry(out, entry, {{"NOTE:", "a\r\nLEN:99"}}, error));
    ASSERT_TRUE(out.close());
    // Each CR and LF becomes a space, so "a\r\nLEN:99" turns into "a  LEN:99" and cannot start a
    // header line of its own.
    EXPECT_EQ(readBytes(dir.file("p.lbx")), "LBXID:1.0\r\nFILE:f\r\nLEN:0\r\nNOTE:a  LEN:99\r\n\r\n");
}

TEST(WriteEntry, ShortOrMissingSourceFailsNamingIt)
{
    TempDir dir;
    // Offset 10 lies past the end of the 3-byte source, so the data cannot be read, and the error
    // must name the source path.
    TPack entry{dir.write("f", "abc"), "", "f", 10, 0, false};
    OutStream out;
    ASSERT_TRUE(out.create(dir.file("p.lbx")));
    std::string error;
    EXPECT_FALSE(writeEntry(out, entry, {}, error));
    EXPECT_NE(error.find(entry.sourcefile), std::string::npos);
    entry.sourcefile = dir.file("gone");
    EXPECT_FALSE(writeEntry(out, entry, {}, error));
    EXPECT_NE(error.find("No such file"), std::string::npos);
}

TEST(AtomicFile, CommitReplacesTargetAndLeavesNoTemporary)
{
    TempDir dir;
    std::string target = dir.write("t.lbx", "old");
    ::chmod(target.c_str(), 0640);
    AtomicFile file;
    ASSERT_TRUE(file.begin(target));
    // rfind from position 0 can only match at the start, so this checks that the temporary's name
    // begins with "ht".
    EXPECT_EQ(fileNamePart(file.tempPath()).rfind("ht", 0), 0u);
    struct stat st {};
    ASSERT_EQ(::stat(file.tempPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    file.out().write("new");
    // Until commit the target keeps its old content. After commit it holds the new bytes and keeps
    // the 0640 mode set above.
    EXPECT_EQ(readBytes(target), "old");
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(readBytes(target), "new");
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(filesIn(dir.path()), 1u);
}

TEST(AtomicFile, ProgramGetsExecutableBits)
{
    TempDir dir;
    // A fixed umask of 022 makes 0755 the expected mode, and the old mask is restored after the
    // commit.
    mode_t old = ::umask(022);
    AtomicFile file;
    ASSERT_TRUE(file.begin(dir.file("x.exe")));
    ASSERT_TRUE(file.commit(AtomicFile::Kind::Program));
    ::umask(old);
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("x.exe").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

TEST(AtomicFile, CommitWithoutSyncStillReplacesTarget)
{
    TempDir dir;
    std::string target = dir.write("t.lbx", "old");
    AtomicFile file;
    ASSERT_TRUE(file.begin(target));
    file.out().write("new");
    ASSERT_TRUE(file.commit(AtomicFile::Kind::Document, AtomicFile::Sync::None));
    EXPECT_EQ(readBytes(target), "new");
    EXPECT_EQ(filesIn(dir.path()), 1u);
}

TEST(AtomicFile, AbortKeepsTargetAndRemovesTemporary)
{
    TempDir dir;
    std::string target = dir.write("t.lbx", "old");
    {
        AtomicFile file;
        ASSERT_TRUE(file.begin(target));
        file.out().write("half");
    }
    // Leaving the block destroys the file without a commit, so the target keeps "old" and the
    // temporary is gone.
    EXPECT_EQ(readBytes(target), "old");
    EXPECT_EQ(filesIn(dir.path()), 1u);
}

TEST(AtomicFile, UnwritableDirectoryFailsWithReason)
{
    // Root passes permission checks, so a read-only directory would not stop it. A path under
    // /proc is used instead, and only a nonempty reason is checked.
    if (::geteuid() == 0) {
        AtomicFile file;
        EXPECT_FALSE(file.begin("/proc/nowhere/t.lbx"));
        EXPECT_FALSE(file.error().empty());
        return;
    }
    TempDir dir;
    ::chmod(dir.path().c_str(), 0500);
    AtomicFile file;
    EXPECT_FALSE(file.begin(dir.file("t.lbx")));
    EXPECT_EQ(file.error(), "Permission denied");
}

} // namespace
