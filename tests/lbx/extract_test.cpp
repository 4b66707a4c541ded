// lbx extract and lbx cat: entries land in DIR under their output names, and
// nowhere else, whatever names a packet carries.

#include "run_lbx.h"

#include <filesystem>
#include <set>

namespace {

// Builds one entry with a correct LEN: for its bytes, so only the stored name varies between
// cases.
std::string entry(const std::string& name, const std::string& bytes)
{
    return "LBXID:1.0\r\nFILE:" + name + "\r\nLEN:" + std::to_string(bytes.size()) + "\r\n\r\n" + bytes;
}

// Every file below root, as paths relative to it.
std::set<std::string> treeOf(const std::string& root)
{
    std::set<std::string> found;
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        found.insert(std::filesystem::relative(item.path(), root).string());
    }
    return found;
}

TEST(LbxExtract, HostileNamesNeverLeaveTheDirectory)
{
    struct Case {
        std::string stored;
        std::string written; // empty: refused
    };
    // Each kept name reduces to its part after the last slash or backslash. Names that reduce to
    // nothing, "." or ".." are refused here.
    const std::vector<Case> cases = {
        {"../x", "x"},         {"..\\y", "y"},           {"/etc/z", "z"},     {"sub/../../w", "w"},
        {"C:\\dir\\v.txt", "v.txt"}, {"..", ""},        {".", ""},           {"dir/", ""},
        {"..\\..", ""},        {"a\\..\\..\\", ""},
    };
    TempDir root;
    std::string dir = root.file("a/b/out");
    std::filesystem::create_directories(dir);
    std::string packetBytes;
    // Afterwards only the directories leading to out, the packet and the output names may exist
    // under root. The data "data" + i lets each file be matched to its entry.
    std::set<std::string> expected = {"a", "a/b", "a/b/out", "a/b/p.lbx"};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        packetBytes += entry(cases[i].stored, "data" + std::to_string(i));
        if (!cases[i].written.empty()) {
            expected.insert("a/b/out/" + cases[i].written);
        }
    }
    std::string packet = root.write("a/b/p.lbx", packetBytes);

    RunResult r = runLbx({"extract", packet, "-C", dir});
    // Refused names make the run exit 1 while the other entries are still written.
    EXPECT_EQ(r.status, 1) << "the refused names are failures";
    EXPECT_EQ(treeOf(root.path()), expected);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].written.empty()) {
            EXPECT_TRUE(contains(r.err, "\"" + cases[i].stored + "\" has no file name")) << r.err;
        } else {
            EXPECT_EQ(readBytes(dir + "/" + cases[i].written), "data" + std::to_string(i));
        }
    }
}

TEST(LbxExtract, ReplacesASymbolicLinkInsteadOfWritingThroughIt)
{
    TempDir root;
    std::string outside = root.write("outside", "keep");
    std::filesystem::create_directory(root.file("out"));
    std::filesystem::create_symlink(outside, root.file("out/x"));
    std::string packet = root.write("p.lbx", entry("x", "new"));

    RunResult r = runLbx({"extract", packet, "-C", root.file("out")});
    ASSERT_EQ(r.status, 0) << r.err;
    // The link at out/x is replaced by a regular file, and the file it pointed to keeps "keep".
    EXPECT_EQ(readBytes(outside), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(root.file("out/x")));
    EXPECT_EQ(readBytes(root.file("out/x")), "new");
}

TEST(LbxExtract, NamedEntriesOnlyAndUnknownNamesFail)
{
    TempDir root;
    std::string packet = root.write("p.lbx", entry("dir\\a.txt", "A") + entry("b", "B") + entry("c", "C1") + entry("c", "C2"));
    std::filesystem::create_directory(root.file("out"));

    // extract matches by output name, so "a.txt" selects "dir\a.txt". An unknown name makes the
    // run fail, but the entries that were found are still written.
    RunResult r = runLbx({"extract", packet, "a.txt", "c", "nothere", "-C", root.file("out")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.err, "no entry named \"nothere\"")) << r.err;
    EXPECT_EQ(treeOf(root.file("out")), (std::set<std::string>{"a.txt", "c"}));
    // With two entries named c, the file holds the later one's data.
    EXPECT_EQ(readBytes(root.file("out/c")), "C2") << "the later of two entries stays";

    // cat matches the stored name, not the output name.
    RunResult byStoredName = runLbx({"cat", packet, "dir\\a.txt"});
    EXPECT_EQ(byStoredName.out, "A");
    EXPECT_EQ(runLbx({"cat", packet, "c"}).out, "C2");
    RunResult unknown = runLbx({"cat", packet, "nothere"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.out, "");
}

TEST(LbxExtract, TruncatedEntryFailsAndLeavesNoPartialFileWhileOthersAreWritten)
{
    TempDir root;
    std::string packet = root.write("p.lbx", entry("good", "G") + "LBXID:1.0\r\nFILE:cut\r\nLEN:100\r\n\r\nonly a part");
    std::filesystem::create_directory(root.file("out"));

    RunResult r = runLbx({"extract", packet, "-C", root.file("out")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.err, "\"cut\": its data runs past the end")) << r.err;
    // The cut entry leaves no partial file, while the sound entry before it is written.
    EXPECT_EQ(treeOf(root.file("out")), (std::set<std::string>{"good"}));

    // cat of the cut entry prints nothing and exits 1.
    RunResult cat = runLbx({"cat", packet, "cut"});
    EXPECT_EQ(cat.status, 1);
    EXPECT_EQ(cat.out, "");
}

TEST(LbxExtract, MissingDirectoryOrPacketFails)
{
    TempDir root;
    std::string packet = root.write("p.lbx", entry("a", "A"));
    RunResult noDir = runLbx({"extract", packet, "-C", root.file("none")});
    EXPECT_EQ(noDir.status, 1);
    EXPECT_TRUE(contains(noDir.err, "not a directory")) << noDir.err;
    // extract does not create a missing -C directory.
    EXPECT_FALSE(fileExists(root.file("none")));

    RunResult noPacket = runLbx({"extract", root.file("missing.lbx"), "-C", root.path()});
    EXPECT_EQ(noPacket.status, 1);
    EXPECT_TRUE(contains(noPacket.err, "missing.lbx")) << noPacket.err;
}

} // namespace
