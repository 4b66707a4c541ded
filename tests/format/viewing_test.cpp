/*
 * Tests the helpers that show a packet's entries: turning a stored name into a bare output name,
 * shell error texts, opening with the desktop, a private temporary directory, and creating a
 * viewing copy at a path. It also tests the path-splitting helpers. The directory and viewing-copy
 * tests check modes and link handling with stat and lstat.
 */
#include "viewing.h"
#include "streams.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(OutputName, DropsEveryDirectoryPart)
{
    // Slash and backslash both count as separators, and a name ending in one yields an empty
    // result. A colon alone splits nothing, so "a:b.txt" is kept whole.
    const std::pair<std::string, std::string> cases[] = {
        {"a.txt", "a.txt"},       {"..\\x.txt", "x.txt"}, {"../x.txt", "x.txt"},
        {"/etc/x", "x"},          {"c:\\a\\b/c.d", "c.d"}, {"dir/", ""},
        {"a:b.txt", "a:b.txt"},   {"", ""},
    };
    for (const auto& [stored, expected] : cases) {
        EXPECT_EQ(outputName(stored), expected) << stored;
    }
}

TEST(ShellErrorText, TableAndFallback)
{
    // Codes 0, 2 and 19 have texts in the table, while every code in the loop falls back to
    // "Unknown error".
    EXPECT_EQ(shellErrorText(0), "Zuwenig Speicher, ausführbare Datei war zerstört, Relokationswerte waren ungültig");
    EXPECT_EQ(shellErrorText(2), "Datei wurde nicht gefunden.");
    EXPECT_EQ(shellErrorText(19), "Versuch, eine komprimierte ausführbare Datei zu laden. Die Datei muß dekomprimiert werden, bevor sie geladen werden kann.");
    for (int code : {1, 4, 7, 9, 17, 18, 21, 31, 32}) {
        EXPECT_EQ(shellErrorText(code), "Unknown error") << code;
    }
}

TEST(OpenWithDesktop, MissingFileIsCodeTwo)
{
    TempDir dir;
    EXPECT_EQ(openWithDesktop(dir.file("nothing-here")), 2);
}

TEST(PrivateTempDir, IsOwnerOnlyAndRemovedWithItsFiles)
{
    TempDir tmp;
    ::setenv("TMPDIR", tmp.path().c_str(), 1);
    std::string dir = makePrivateTempDir();
    ::unsetenv("TMPDIR");
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(directoryPart(dir), tmp.path());
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    std::string copy = joinPath(dir, "a.txt");
    TempDir::writeAt(copy, "x");
    // The list holds the copy twice plus a path that never existed, and the directory must still
    // be removed.
    removeViewingCopies({copy, copy, joinPath(dir, "gone")}, dir);
    EXPECT_FALSE(fileExists(dir));
}

TEST(ViewingCopy, ReplacesWhateverStandsAtThePathWithoutFollowingLinks)
{
    TempDir dir;
    std::string victim = dir.write("victim", "keep me");
    std::string older = dir.write("older.txt", "an older, longer copy");
    std::string planted = dir.file("planted.txt");
    ASSERT_EQ(::symlink(victim.c_str(), planted.c_str()), 0);
    // There are three starting states: a longer existing file whose tail must not survive, a
    // symbolic link to victim, and no file at all. lstat shows that each path ends as a 0600
    // regular file.
    for (const std::string& path : {older, planted, dir.file("fresh.txt")}) {
        OutStream out;
        ASSERT_TRUE(createViewingCopy(path, out)) << path;
        out.write("new");
        ASSERT_TRUE(out.close());
        struct stat st {};
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << path;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << path;
        EXPECT_EQ(readBytes(path), "new") << path;
    }
    EXPECT_EQ(readBytes(victim), "keep me");
}

TEST(ViewingCopy, FailsWhereNoFileCanBeMade)
{
    TempDir dir;
    std::string plain = dir.write("plain", "x");
    for (const std::string& path : {plain + "/a.txt", dir.file("missing/a.txt"), dir.path()}) {
        OutStream out;
        EXPECT_FALSE(createViewingCopy(path, out)) << path;
    }
    // The case where the path is the directory itself must fail without removing it.
    EXPECT_TRUE(fileExists(dir.path()));
}

TEST(Paths, Parts)
{
    EXPECT_EQ(directoryPart("/p/a.lbx"), "/p");
    EXPECT_EQ(directoryPart("/a.lbx"), "/");
    EXPECT_EQ(directoryPart("a.lbx"), "");
    EXPECT_EQ(fileNamePart("/p/x.lbx"), "x.lbx");
    EXPECT_EQ(joinPath("/tmp/", "a"), "/tmp/a");
    EXPECT_EQ(joinPath("/tmp", "a"), "/tmp/a");
}

} // namespace
