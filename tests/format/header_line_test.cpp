/*
 * Tests the header-line helpers. readheader consumes exactly one line, ended by LF with any CR
 * dropped, and splits it at its first colon into a key that keeps the colon and a trimmed value.
 * It upper-cases ASCII letters in the key when asked, and returns false with both strings emptied
 * for a blank line or the end of the stream. val and putstring are covered as well.
 */
#include "header_line.h"
#include "streams.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char* name;
    std::string bytes;
    KeyCase keyCase;
    bool result;
    std::string key;
    std::string value;
};

class HeaderLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(HeaderLineTest, ReadsOneLine)
{
    const LineCase& c = GetParam();
    TempDir dir;
    InStream in;
    ASSERT_TRUE(in.open(dir.write("line", c.bytes)));
    // Both strings start as "stale", so each case also proves that readheader overwrites them,
    // even when it returns false.
    std::string key = "stale";
    std::string value = "stale";
    EXPECT_EQ(readheader(in, key, value, c.keyCase), c.result);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(value, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderLineTest,
    ::testing::Values(
        LineCase{"CrLf", "FILE:a.txt\r\nX", KeyCase::Upper, true, "FILE:", "a.txt"},
        LineCase{"LfOnly", "FILE:a.txt\nX", KeyCase::Upper, true, "FILE:", "a.txt"},
        LineCase{"ColonInValue", "INFO:a:b\r\n", KeyCase::Upper, true, "INFO:", "a:b"},
        LineCase{"LowerKeyUpcased", "info:x\r\n", KeyCase::Upper, true, "INFO:", "x"},
        LineCase{"LowerKeyKept", "info:x\r\n", KeyCase::Keep, true, "info:", "x"},
        LineCase{"ValueCaseKept", "info:MiXed\r\n", KeyCase::Upper, true, "INFO:", "MiXed"},
        LineCase{"OnlyAsciiFolded", "\xe4x:v\r\n", KeyCase::Upper, true, "\xe4X:", "v"},
        LineCase{"BlanksAroundValue", "LEN:  12 \t\r\n", KeyCase::Upper, true, "LEN:", "12"},
        LineCase{"BlanksAroundKey", "  FILE :x\r\n", KeyCase::Upper, true, "FILE :", "x"},
        LineCase{"NoColon", "justtext\r\n", KeyCase::Upper, true, "JUSTTEXT", ""},
        LineCase{"EmptyLine", "\r\nFILE:x", KeyCase::Upper, false, "", ""},
        LineCase{"BlanksOnlyLine", "   \t\r\nFILE:x", KeyCase::Upper, false, "", ""},
        LineCase{"CrInsideLine", "FI\rLE:a\rb\r\n", KeyCase::Upper, true, "FILE:", "ab"},
        LineCase{"CutByEnd", "INFO:tail", KeyCase::Upper, true, "INFO:", "tail"},
        LineCase{"EndOfStream", "", KeyCase::Upper, false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeaderLine, ConsumesExactlyOneLine)
{
    TempDir dir;
    InStream in;
    ASSERT_TRUE(in.open(dir.write("p", "A:1\r\nB:2\nC")));
    std::string k;
    std::string v;
    ASSERT_TRUE(readheader(in, k, v, KeyCase::Upper));
    // "A:1\r\n" is 5 bytes and "B:2\n" is 4 more, so the stream stands at 5 and then at 9.
    EXPECT_EQ(in.position(), 5);
    ASSERT_TRUE(readheader(in, k, v, KeyCase::Upper));
    EXPECT_EQ(v, "2");
    EXPECT_EQ(in.position(), 9);
}

TEST(HeaderLine, OverlongFieldIsCappedAndLineStillConsumed)
{
    TempDir dir;
    // The value is capped at kMaxHeaderField, but the rest of the line is still skipped. Otherwise
    // the next read would start inside the overlong value instead of at NEXT:.
    std::string line = "INFO:" + std::string(kMaxHeaderField + 100, 'x') + "\r\nNEXT:1\r\n";
    InStream in;
    ASSERT_TRUE(in.open(dir.write("p", line)));
    std::string k;
    std::string v;
    ASSERT_TRUE(readheader(in, k, v, KeyCase::Upper));
    EXPECT_EQ(v.size(), kMaxHeaderField);
    ASSERT_TRUE(readheader(in, k, v, KeyCase::Upper));
    EXPECT_EQ(k, "NEXT:");
}

TEST(Val, ConvertsOnlyPlainDecimals)
{
    // Only a plain run of decimal digits converts, with leading zeros allowed. Empty text, signs,
    // blanks, other characters and values above the signed 64-bit maximum all give 0.
    const std::pair<std::string, std::int64_t> cases[] = {
        {"123", 123},
        {"0", 0},
        {"007", 7},
        {"", 0},
        {"12a", 0},
        {"-5", 0},
        {"+5", 0},
        {"1 000", 0},
        {"2147483648", 2147483648LL},
        {"4294967296", 4294967296LL},
        {"9223372036854775807", 9223372036854775807LL},
        {"9223372036854775808", 0},
        {"99999999999999999999999", 0},
        {std::string(300, '9'), 0},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(val(text), expected) << "'" << text << "'";
    }
}

TEST(Putstring, WritesTextAndCrLf)
{
    TempDir dir;
    OutStream out;
    ASSERT_TRUE(out.create(dir.file("o")));
    // putstring writes the text followed by CR LF, so an empty string gives a bare line break.
    putstring(out, "LBXID:1.0");
    putstring(out, "");
    ASSERT_TRUE(out.close());
    EXPECT_EQ(readBytes(dir.file("o")), "LBXID:1.0\r\n\r\n");
}

} // namespace
