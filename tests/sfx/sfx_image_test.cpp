/*
 * Tests SfxImage against self-extracting files built in a temporary directory: a program part of
 * PAYLOAD_OFFSET bytes followed by packet bytes. The parameterized cases feed hand-written packets
 * to Loadfile and compare the entries it lists. The other tests check the offsets Loadfile records
 * and how copyRange writes a byte range of the program file to another file, including the errors
 * it reports.
 */
#include "sfx_image.h"
#include "sfx_packets.h"

#include <gtest/gtest.h>

namespace {

struct ListedEntry {
    std::string info;
    std::string filename;
    std::int64_t len;

    bool operator==(const ListedEntry&) const = default;
};

std::ostream& operator<<(std::ostream& os, const ListedEntry& e)
{
    return os << "{\"" << e.info << "\", \"" << e.filename << "\", " << e.len << "}";
}

// One Loadfile case: whether Loadfile reports the LBXID: line, and the info, filename and len of
// each entry in order.
struct LoadCase {
    const char* name;
    std::string packet;  // the bytes behind the program
    bool magicFound;
    std::vector<ListedEntry> listed;
};

class LoadfileTest : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadfileTest, ListsTheEntriesBehindTheProgram)
{
    TempDir dir;
    SfxImage image;
    ASSERT_TRUE(image.openSelf(writeSfx(dir, "x.exe", GetParam().packet)));
    EXPECT_EQ(image.Loadfile(), GetParam().magicFound);
    std::vector<ListedEntry> listed;
    for (const TPack& p : image.entries) {
        listed.push_back({p.info, p.filename, p.len});
    }
    EXPECT_EQ(listed, GetParam().listed);
}

const std::string kCrLf = "\r\n";

// In TrailingEmptyLineIsOneMoreEntry, the line end after the data is read as one more header block
// with no keys, which gives an empty entry. In MalformedLengthReadsDataAsHeaders, LEN:12a is taken
// as 0, so the FILE:g line after the empty line starts the next entry.
INSTANTIATE_TEST_SUITE_P(
    Packets, LoadfileTest,
    testing::Values(
        LoadCase{"StubAlone", "", false, {}},
        LoadCase{"LowerCaseMagic", "lbxid:1.0\r\nFILE:a\r\nLEN:1\r\n\r\nx", false, {}},
        LoadCase{"OtherVersionAccepted", "LBXID:2.0\r\nFILE:a\r\nLEN:1\r\n\r\nx", true, {{"a", "a", 1}}},
        LoadCase{"MagicOnly", "LBXID:1.0\r\n", true, {}},
        LoadCase{"InfoLinesJoined", "LBXID:1.0\r\nFILE:f\r\nINFO:ab\r\nINFO:cd\r\nLEN:0\r\n\r\n", true, {{"abcd", "f", 0}}},
        LoadCase{"KeysKeepTheirCase", "LBXID:1.0\r\nfile:f\r\ninfo:i\r\nLEN:0\r\n\r\n", true, {{"", "", 0}}},
        LoadCase{"UserHeadersSkipped", "LBXID:1.0\r\nFILE:f\r\nCUSTOMER:ACME\r\nLEN:2\r\n\r\nabLBXID:1.0\r\nFILE:g\r\nLEN:0\r\n\r\n",
                 true, {{"f", "f", 2}, {"g", "g", 0}}},
        LoadCase{"TrailingEmptyLineIsOneMoreEntry", "LBXID:1.0\r\nFILE:f\r\nLEN:1\r\n\r\nx\r\n", true,
                 {{"f", "f", 1}, {"", "", 0}}},
        LoadCase{"LfLineEnds", "LBXID:1.0\nFILE:f\nLEN:1\n\nx", true, {{"f", "f", 1}}},
        LoadCase{"TruncatedDataKeepsItsLength", "LBXID:1.0\r\nFILE:f\r\nLEN:100\r\n\r\nshort", true, {{"f", "f", 100}}},
        LoadCase{"MalformedLengthReadsDataAsHeaders", "LBXID:1.0\r\nFILE:f\r\nLEN:12a\r\n\r\nFILE:g\r\n", true,
                 {{"f", "f", 0}, {"g", "g", 0}}}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// Offsets count from the start of the file. The first header is LBXID:1.0, FILE:a.txt, LEN:5,
// INFO:demo and the empty line, 11 + 12 + 7 + 11 + 2 = 43 bytes, and its 5 data bytes end at 48.
// The header of b is 11 + 8 + 7 + 2 = 28 bytes. The header of c has the same length and b has no
// data, so c starts 28 bytes past b.
TEST(Loadfile, OffsetsCountFromTheStartOfTheProgramFile)
{
    TempDir dir;
    std::string packet = packetBytes(dir, {{"a.txt", "hello", {{"INFO:", "demo"}}}, {"b", "", {}}, {"c", "xy", {}}});
    SfxImage image;
    ASSERT_TRUE(image.openSelf(writeSfx(dir, "x.exe", packet)));
    ASSERT_TRUE(image.Loadfile());
    ASSERT_EQ(image.entries.size(), 3u);
    EXPECT_EQ(image.entries[0].offset, PAYLOAD_OFFSET + 43);
    EXPECT_EQ(image.entries[1].offset, PAYLOAD_OFFSET + 48 + 28);
    EXPECT_EQ(image.entries[2].offset, image.entries[1].offset + 28);
    EXPECT_EQ(image.packetLength(), static_cast<std::int64_t>(packet.size()));
}

TEST(CopyRange, CopiesExactlyTheRangeAndReplacesAnExistingFile)
{
    TempDir dir;
    // Over 3 MiB with an odd tail of 17 bytes, long enough to span several copy blocks.
    std::string data = binaryData(3 * 1024 * 1024 + 17);
    SfxImage image;
    ASSERT_TRUE(image.openSelf(writeSfx(dir, "x.exe", data)));
    std::string target = dir.write("out", "old content that is longer than nothing");
    ASSERT_TRUE(image.copyRange(target, PAYLOAD_OFFSET + 5, static_cast<std::int64_t>(data.size()) - 5));
    EXPECT_EQ(readBytes(target), data.substr(5));
    // A zero-length copy still replaces the file, leaving it empty.
    ASSERT_TRUE(image.copyRange(target, PAYLOAD_OFFSET, 0));
    EXPECT_EQ(readBytes(target), "");
}

TEST(CopyRange, DataPastTheEndFailsAndKeepsWhatWasWritten)
{
    TempDir dir;
    SfxImage image;
    ASSERT_TRUE(image.openSelf(writeSfx(dir, "x.exe", "abc")));
    std::string target = dir.file("out");
    // Only 3 bytes follow PAYLOAD_OFFSET, so a 10-byte copy fails after writing those 3.
    EXPECT_FALSE(image.copyRange(target, PAYLOAD_OFFSET, 10));
    EXPECT_EQ(readBytes(target), "abc");
    EXPECT_EQ(image.copyError(), "the packet ends before the data does");
}

TEST(CopyRange, UncreatableFileFailsWithTheSystemsReason)
{
    TempDir dir;
    SfxImage image;
    ASSERT_TRUE(image.openSelf(writeSfx(dir, "x.exe", "abc")));
    // A path below a regular file fails with the text for ENOTDIR, and a trailing slash on an
    // existing directory fails with the text for EISDIR.
    EXPECT_FALSE(image.copyRange(unwritableDirectory(dir) + "/f", PAYLOAD_OFFSET, 3));
    EXPECT_EQ(image.copyError(), "Not a directory");
    EXPECT_FALSE(image.copyRange(dir.path() + "/", PAYLOAD_OFFSET, 3));
    EXPECT_EQ(image.copyError(), "Is a directory");
}

} // namespace
