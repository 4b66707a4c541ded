// The shipped program itself: lbxsfx.dat as the build made it, with packets
// appended as the editor's Make Sfx appends them, run as a process.
#include "packet_walk.h"
#include "run_program.h"
#include "sfx_packets.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace {

// Reads the built stub's bytes again on every call.
std::string program() { return readBytes(LBXSFX_DAT); }

class ProgramTest : public testing::Test {
protected:
    // photos.exe is the stub with the packet appended.
    std::string makeSfx(const std::string& packet) { return writeSfx(dir_, "photos.exe", packet, program()); }

    TempDir dir_;
};

TEST_F(ProgramTest, ShippedFileIsExactlyPayloadOffsetLong)
{
    // The packet data starts at PAYLOAD_OFFSET, so the stub must be exactly that long.
    EXPECT_EQ(static_cast<std::int64_t>(program().size()), PAYLOAD_OFFSET);
}

TEST_F(ProgramTest, NeedsOnlyGlibcLibstdcxxAndX11ClientLibraries)
{
    // readelf -d prints the dynamic section; each NEEDED line names a shared library the program
    // loads.
    RunResult r = runProgram(dir_, {"/usr/bin/readelf", "-d", LBXSFX_DAT});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::regex needed(R"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])");
    // Allowed are the C and C++ runtimes, the loader and the X11 client libraries, each with any
    // numeric version suffix.
    const std::regex allowed(
        R"((libc|libm|libdl|librt|libpthread|ld-linux-x86-64|libstdc\+\+|libgcc_s)\.so\.[0-9.]+)"
        R"(|lib(X11|Xext|Xft|Xrender|Xfixes|Xcursor|Xinerama|xcb|Xau|Xdmcp|fontconfig|freetype)\.so\.[0-9.]+)");
    int count = 0;
    std::istringstream lines(r.out);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_search(line, m, needed)) {
            ++count;
            EXPECT_TRUE(std::regex_match(m[1].str(), allowed)) << "needs " << m[1];
        }
    }
    // A count above zero shows that the readelf output held NEEDED lines and was really matched.
    EXPECT_GT(count, 0) << r.out;
}

// The entries of a typical Make Sfx: empty, binary across copy blocks, names
// with directory parts, several INFO lines, user headers.
const std::vector<TestEntry>& typicalEntries()
{
    // data.bin is 3 MiB plus 5 bytes, 3145733, which spans several copy blocks; "/etc/evil" is an
    // absolute name.
    static const std::vector<TestEntry> entries = {
        {"empty.txt", "", {{"INFO:", "nothing in it"}}},
        {"data.bin", binaryData(3 * 1024 * 1024 + 5), {{"CUSTOMER:", "ACME"}, {"PART_NO:", "42-7"}}},
        {"..\\reports\\q1.txt", "quarter one\r\n", {{"INFO:", "first"}, {"INFO:", " quarter"}}},
        {"/etc/evil", "planted", {{"INFO:", "tab\there back\\slash"}}},
    };
    return entries;
}

TEST_F(ProgramTest, ListPrintsLengthNameAndInfoPerEntry)
{
    std::string sfx = makeSfx(packetBytes(dir_, typicalEntries()));
    RunResult r = runProgram(dir_, {sfx, "--list"}, false);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "0\tempty.txt\tnothing in it\n"
              "3145733\tdata.bin\tdata.bin\n"
              "13\t..\\\\reports\\\\q1.txt\tfirstquarter\n"
              "7\t/etc/evil\ttab\\there back\\\\slash\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(ProgramTest, ExtractAllWritesEveryFileByteIdenticalUnderItsOutputName)
{
    std::string sfx = makeSfx(packetBytes(dir_, typicalEntries()));
    std::filesystem::create_directory(dir_.file("out"));
    RunResult r = runProgram(dir_, {sfx, "--extract-all", dir_.file("out")}, false);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"empty.txt", ""}, {"data.bin", typicalEntries()[1].data}, {"q1.txt", "quarter one\r\n"}, {"evil", "planted"}};
    for (const auto& [name, data] : expected) {
        EXPECT_EQ(readBytes(dir_.file("out/" + name)), data) << name;
    }
    EXPECT_TRUE(fileExists(dir_.file("out/empty.txt")));
    // Exactly four files in out: the entries made nothing else there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.file("out")), {}), 4);
}

TEST_F(ProgramTest, ExtractPacketGivesTheAppendedPacketWhichReadsBackTheSame)
{
    std::string packet = packetBytes(dir_, typicalEntries());
    std::string sfx = makeSfx(packet);
    RunResult r = runProgram(dir_, {sfx, "--extract-packet", dir_.file("copy.lbx")}, false);
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(readBytes(dir_.file("copy.lbx")), packet);

    // Read as the editor reads a packet file: from 0, keys upper-cased.
    InStream in;
    ASSERT_TRUE(in.open(dir_.file("copy.lbx")));
    // KeyCase::Upper reads the keys upper-cased, as the editor does.
    PacketWalker walker(in, KeyCase::Upper);
    ASSERT_TRUE(walker.start(0));
    for (const TestEntry& expected : typicalEntries()) {
        ASSERT_TRUE(walker.hasEntry());
        TPack entry;
        HeaderLines lines;
        walker.readEntry(entry, [&](const std::string& k, const std::string& v) { lines.emplace_back(k, v); });
        EXPECT_EQ(entry.filename, expected.filename);
        EXPECT_EQ(entry.len, static_cast<std::int64_t>(expected.data.size()));
        // The first two header lines are FILE: and LEN:, so the user headers start at the third.
        HeaderLines headers(lines.begin() + 2, lines.end());  // after FILE: and LEN:
        HeaderLines trimmed;
        for (const auto& [k, v] : expected.headers) {
            // The expected values are passed through trimControls before they are compared with
            // what was read back.
            trimmed.emplace_back(k, trimControls(v));
        }
        EXPECT_EQ(headers, trimmed);
    }
    // After the last entry no more entries are found.
    EXPECT_FALSE(walker.hasEntry());
}

struct ListCase {
    const char* name;
    std::string packet;
    std::string listed;
};

class ProgramListTest : public ProgramTest, public testing::WithParamInterface<ListCase> {};

TEST_P(ProgramListTest, ListsWhatIsBehindTheProgram)
{
    RunResult r = runProgram(dir_, {makeSfx(GetParam().packet), "--list"}, false);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, GetParam().listed);
}

// A stub with no packet, or a packet whose magic line is lower-case, lists nothing. A trailing
// CRLF gives an extra entry "0\t\t". A truncated entry is still listed with the length it claims,
// 50.
INSTANTIATE_TEST_SUITE_P(
    Packets, ProgramListTest,
    testing::Values(ListCase{"StubAlone", "", ""},
                    ListCase{"LowerCaseMagic", "lbxid:1.0\r\nFILE:a\r\nLEN:1\r\n\r\nx", ""},
                    ListCase{"TrailingEmptyLine", "LBXID:1.0\r\nFILE:a\r\nLEN:1\r\n\r\nx\r\n", "1\ta\ta\n0\t\t\n"},
                    ListCase{"Truncated", "LBXID:1.0\r\nFILE:a\r\nLEN:1\r\n\r\nxLBXID:1.0\r\nFILE:cut\r\nLEN:50\r\n\r\nab",
                             "1\ta\ta\n50\tcut\tcut\n"}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, TruncatedEntryFailsWithTheMessageAndTheOthersAreWritten)
{
    std::string sfx = makeSfx(packetBytes(dir_, {{"a.txt", "hello", {}}}) + "LBXID:1.0\r\nFILE:cut.bin\r\nLEN:50\r\n\r\nab");
    RunResult r = runProgram(dir_, {sfx, "--extract-all", dir_.path()}, false);
    EXPECT_EQ(r.status, 1);
    // Exit 1 with one line naming the output path, the entry and the reason; the entry before it
    // is still written.
    EXPECT_EQ(r.err, "photos.exe: Couldn't create output file " + dir_.file("cut.bin") +
                         " for the entry \"cut.bin\": the packet ends before the data does\n");
    EXPECT_EQ(readBytes(dir_.file("a.txt")), "hello");
}

TEST_F(ProgramTest, UnwritableTargetsExitWithOne)
{
    std::string sfx = makeSfx(packetBytes(dir_, {{"a.txt", "hello", {}}}));
    RunResult r = runProgram(dir_, {sfx, "--extract-packet", unwritableDirectory(dir_) + "/p.lbx"}, false);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Couldn't create output file"), std::string::npos) << r.err;
    // The message carries the system's error text, here "Not a directory".
    EXPECT_NE(r.err.find("Not a directory"), std::string::npos) << r.err;
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* inOutput;  // text the usage or the error must hold
    bool onStdout;
};

class ProgramUsageTest : public ProgramTest, public testing::WithParamInterface<UsageCase> {};

TEST_P(ProgramUsageTest, ExitStatusAndText)
{
    // A stub with no packet is enough to check the command line.
    std::vector<std::string> args{makeSfx("")};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    RunResult r = runProgram(dir_, args, false);
    EXPECT_EQ(r.status, GetParam().status);
    const std::string& text = GetParam().onStdout ? r.out : r.err;
    EXPECT_NE(text.find(GetParam().inOutput), std::string::npos) << "stdout: " << r.out << "\nstderr: " << r.err;
    // Every case prints the usage text, which holds "--extract-all DIR".
    EXPECT_NE(text.find("--extract-all DIR"), std::string::npos) << text;
}

// --help prints to stdout and exits 0; each command-line error prints to stderr and exits 2. With
// no command the program wants a window, and this run has DISPLAY unset.
INSTANTIATE_TEST_SUITE_P(
    Usage, ProgramUsageTest,
    testing::Values(UsageCase{"Help", {"--help"}, 0, "Usage: photos.exe", true},
                    UsageCase{"NoArgumentNoDisplay", {}, 2, "no display (DISPLAY is not set)", false},
                    UsageCase{"TwoCommands", {"--list", "--extract-packet", "x"}, 2, "give exactly one of", false},
                    UsageCase{"NoCommand", {"--"}, 2, "give exactly one of", false},
                    UsageCase{"UnknownOption", {"--frobnicate"}, 2, "frobnicate", false},
                    UsageCase{"MissingDirectory", {"--extract-all", "/no/such/dir"}, 2, "/no/such/dir", false},
                    UsageCase{"MissingValue", {"--extract-packet"}, 2, "--extract-packet", false}),
    [](const testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

} // namespace
