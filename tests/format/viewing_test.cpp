#include "viewing.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(OutputName, DropsEveryDirectoryPart)
{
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
    removeViewingCopies({copy, copy, joinPath(dir, "gone")}, dir);
    EXPECT_FALSE(fileExists(dir));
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
