/*
 * Tests PacketWalker and copyBytes. start checks for the LBXID: line at a given position. Each
 * readEntry then reads one block of header lines into a TPack and passes every line to a callback.
 * It records where the block's data begins, and the next entry follows the data. The tests work
 * through the data offsets, the closing empty line, bad LEN: values, key case and truncated files.
 * They also test copying bytes and a write error that shows at close.
 */
#include "packet_walk.h"
#include "payload.h"
#include "streams.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Walked {
    bool isPacket = false;
    std::vector<TPack> entries;
    std::vector<std::vector<std::pair<std::string, std::string>>> lines;
};

// Writes the bytes to a temporary file and starts the walker at start. It collects each entry with
// its lines until hasEntry() turns false, and returns no entries when the magic line is not found.
Walked walk(const std::string& bytes, KeyCase keyCase = KeyCase::Upper, std::int64_t start = 0)
{
    TempDir dir;
    InStream in;
    EXPECT_TRUE(in.open(dir.write("p.lbx", bytes)));
    Walked result;
    PacketWalker walker(in, keyCase);
    result.isPacket = walker.start(start);
    if (!result.isPacket) {
        return result;
    }
    while (walker.hasEntry()) {
        TPack entry;
        std::vector<std::pair<std::string, std::string>> lines;
        walker.readEntry(entry, [&](const std::string& k, const std::string& v) { lines.emplace_back(k, v); });
        result.entries.push_back(entry);
        result.lines.push_back(lines);
    }
    return result;
}

// The lines are 11, 12, 7 and 11 bytes, plus 2 for the empty line, so the data "hello" starts at
// byte 43 and the whole example is 48 bytes.
const std::string kExample = "LBXID:1.0\r\nFILE:a.txt\r\nLEN:5\r\nINFO:demo\r\n\r\nhello";

TEST(PacketWalk, WrittenExampleReadsBackWithDataAt43)
{
    Walked w = walk(kExample);
    ASSERT_TRUE(w.isPacket);
    ASSERT_EQ(w.entries.size(), 1u);
    EXPECT_EQ(w.entries[0].filename, "a.txt");
    EXPECT_EQ(w.entries[0].len, 5);
    EXPECT_EQ(w.entries[0].info, "demo");
    EXPECT_EQ(w.entries[0].offset, 43);
    using Lines = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(w.lines[0], (Lines{{"FILE:", "a.txt"}, {"LEN:", "5"}, {"INFO:", "demo"}}));
}

TEST(PacketWalk, SecondEntryIsFoundByPositionAlone)
{
    Walked w = walk(kExample + "LBXID:1.0\r\nFILE:b\r\nLEN:0\r\n\r\n" + "LBXID:1.0\nFILE:c\nLEN:2\n\nzz");
    ASSERT_EQ(w.entries.size(), 3u);
    EXPECT_EQ(w.entries[1].filename, "b");
    // The second block starts after the 5 data bytes, at 48. It is 11 + 8 + 7 + 2 = 28 bytes long,
    // so its data starts at 76. The third block uses LF-only line ends.
    EXPECT_EQ(w.entries[1].offset, 48 + 28);
    EXPECT_EQ(w.entries[2].filename, "c");
    EXPECT_EQ(w.entries[2].len, 2);
}

struct BlockCase {
    const char* name;
    std::string block;  // the lines after the magic line, up to and including the empty line
    std::string filename;
    std::int64_t len;
    std::string info;
};

class BlockTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BlockTest, FillsRecord)
{
    const BlockCase& c = GetParam();
    Walked w = walk("LBXID:1.0\r\n" + c.block);
    ASSERT_TRUE(w.isPacket);
    ASSERT_GE(w.entries.size(), 1u);
    EXPECT_EQ(w.entries[0].filename, c.filename);
    EXPECT_EQ(w.entries[0].len, c.len);
    EXPECT_EQ(w.entries[0].info, c.info);
}

// The cases show that INFO: lines are joined, that a missing INFO: falls back to the file name,
// and that the last FILE: wins. An invalid LEN: gives 0, and a blank line ends the block, so a
// later INFO: is not read.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockTest,
    ::testing::Values(
        BlockCase{"SeveralInfoLinesJoin", "FILE:f\r\nINFO:x\r\nINFO:y\r\nLEN:0\r\n\r\n", "f", 0, "xy"},
        BlockCase{"NoInfoTakesFileName", "FILE:f\r\nLEN:0\r\n\r\n", "f", 0, "f"},
        BlockCase{"LastFileWins", "FILE:a\r\nFILE:b\r\n\r\n", "b", 0, "b"},
        BlockCase{"LowerCaseKeysInEditor", "file:f\r\nlen:1\r\ninfo:i\r\n\r\nX", "f", 1, "i"},
        BlockCase{"BlankAfterColon", "FILE:f\r\nLEN: 12\r\n\r\n0123456789ab", "f", 12, "f"},
        BlockCase{"MalformedLen", "FILE:f\r\nLEN:12a\r\n\r\n", "f", 0, "f"},
        BlockCase{"NegativeLen", "FILE:f\r\nLEN:-5\r\n\r\n", "f", 0, "f"},
        BlockCase{"LenBeyond64Bit", "FILE:f\r\nLEN:99999999999999999999\r\n\r\n", "f", 0, "f"},
        BlockCase{"BlanksLineEndsBlock", "FILE:f\r\n   \r\nINFO:late\r\n", "f", 0, "f"},
        BlockCase{"LfOnly", "FILE:f\nLEN:3\nINFO:i\n\nabc", "f", 3, "i"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PacketWalk, KeepVariantSkipsLowerCaseKeys)
{
    // With the Keep variant, lower-case keys are not recognised, so only FILE:g counts, and info
    // falls back to the file name.
    Walked w = walk("LBXID:1.0\r\nfile:f\r\nFILE:g\r\ninfo:i\r\n\r\n", KeyCase::Keep);
    ASSERT_EQ(w.entries.size(), 1u);
    EXPECT_EQ(w.entries[0].filename, "g");
    EXPECT_EQ(w.entries[0].info, "g");
}

TEST(PacketWalk, MagicLineRules)
{
    EXPECT_FALSE(walk("").isPacket);
    EXPECT_FALSE(walk("FILE:x\r\n").isPacket);
    EXPECT_TRUE(walk("lbxid:1.0\r\n", KeyCase::Upper).isPacket);
    EXPECT_FALSE(walk("lbxid:1.0\r\n", KeyCase::Keep).isPacket);
    // The version after LBXID: is not required to be 1.0.
    EXPECT_TRUE(walk("LBXID:2.0\r\n", KeyCase::Keep).isPacket);
}

TEST(PacketWalk, MagicLineAloneHasNoEntries)
{
    Walked w = walk("LBXID:1.0\r\n");
    EXPECT_TRUE(w.isPacket);
    EXPECT_TRUE(w.entries.empty());
}

TEST(PacketWalk, TrailingCrLfGivesOneEmptyEntry)
{
    Walked w = walk(kExample + "\r\n");
    ASSERT_EQ(w.entries.size(), 2u);
    EXPECT_EQ(w.entries[1].filename, "");
    EXPECT_EQ(w.entries[1].len, 0);
    // The trailing CR LF is read as another block that ends at once. Its data offset is 48 + 2 =
    // 50, and its file name and length are empty.
    EXPECT_EQ(w.entries[1].offset, static_cast<std::int64_t>(kExample.size() + 2));
}

TEST(PacketWalk, TruncatedDataKeepsFullLength)
{
    Walked w = walk("LBXID:1.0\r\nFILE:big\r\nLEN:1000\r\n\r\nshort");
    ASSERT_EQ(w.entries.size(), 1u);
    EXPECT_EQ(w.entries[0].len, 1000);
    // The full LEN: of 1000 is kept although only 5 bytes follow. The offset is 11 + 10 + 10 + 2 =
    // 33.
    EXPECT_EQ(w.entries[0].offset, 33);
}

TEST(PacketWalk, BlockCutBeforeItsEmptyLineEndsAtStreamSize)
{
    std::string bytes = "LBXID:1.0\r\nFILE:cut\r\nLEN:4";
    Walked w = walk(bytes);
    ASSERT_EQ(w.entries.size(), 1u);
    EXPECT_EQ(w.entries[0].filename, "cut");
    // When the stream ends before the empty line, the data offset is the stream size.
    EXPECT_EQ(w.entries[0].offset, static_cast<std::int64_t>(bytes.size()));
}

TEST(PacketWalk, TellsWhetherTheEmptyLineClosedTheBlock)
{
    // A block counts as closed only when an empty or blank line ended it, and not when the stream
    // ended first.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"FILE:a\r\nLEN:0\r\n\r\n", true},
        {"FILE:a\nLEN:0\n   \n", true},
        {"FILE:a\r\nLEN:0\r\n", false},
        {"FILE:a\r\nLEN:0", false},
        {"LBXID:1.0\r\n", false},
    };
    for (const auto& [block, closed] : cases) {
        TempDir dir;
        InStream in;
        ASSERT_TRUE(in.open(dir.write("p.lbx", "LBXID:1.0\r\n" + block)));
        PacketWalker walker(in, KeyCase::Upper);
        ASSERT_TRUE(walker.start(0));
        TPack entry;
        walker.readEntry(entry);
        EXPECT_EQ(walker.blockClosed(), closed) << block;
    }
}

TEST(PacketWalk, HugeLengthEndsTheWalk)
{
    // The data would end beyond the stream, so the walk stops after this entry and the second
    // block is never read.
    Walked w = walk("LBXID:1.0\r\nLEN:9223372036854775807\r\n\r\nLBXID:1.0\r\nFILE:never\r\n\r\n");
    ASSERT_EQ(w.entries.size(), 1u);
    EXPECT_EQ(w.entries[0].len, 9223372036854775807LL);
}

TEST(PacketWalk, StartsBehindAProgramImage)
{
    std::string image(1000, '\x7f');
    Walked w = walk(image + kExample, KeyCase::Keep, 1000);
    ASSERT_EQ(w.entries.size(), 1u);
    EXPECT_EQ(w.entries[0].offset, 1043);
    // Starting one byte early reads an image byte before LBXID:, so no packet is found there.
    EXPECT_FALSE(walk(image + kExample, KeyCase::Keep, 999).isPacket);
}

TEST(CopyBytes, CopiesExactlyAndReportsShortSource)
{
    TempDir dir;
    // More than 3 MiB of bytes whose values follow i * 7, so a byte that lands at the wrong place
    // changes the result.
    std::string data(3 * 1024 * 1024 + 17, 'x');
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<char>(i * 7);
    }
    InStream in;
    ASSERT_TRUE(in.open(dir.write("src", data)));
    in.seek(5);
    OutStream out;
    ASSERT_TRUE(out.create(dir.file("dst")));
    // From offset 5, size - 10 bytes are copied, which must equal the same slice of the source.
    EXPECT_TRUE(copyBytes(in, static_cast<std::int64_t>(data.size()) - 10, out));
    ASSERT_TRUE(out.close());
    EXPECT_EQ(readBytes(dir.file("dst")), data.substr(5, data.size() - 10));

    in.seek(static_cast<std::int64_t>(data.size()) - 3);
    OutStream shortOut;
    ASSERT_TRUE(shortOut.create(dir.file("short")));
    // Only 3 bytes remain, so asking for 4 must report failure.
    EXPECT_FALSE(copyBytes(in, 4, shortOut));
}

TEST(Streams, WriteToFullDeviceFailsAtClose)
{
    OutStream out;
    // Every write to /dev/full fails. The test is skipped where that device cannot be opened.
    if (!out.create("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    putstring(out, "LBXID:1.0");
    // The failed write is expected to show when the file is closed, along with a non-empty error
    // text.
    EXPECT_FALSE(out.close());
    EXPECT_FALSE(out.error().empty());
}

} // namespace
