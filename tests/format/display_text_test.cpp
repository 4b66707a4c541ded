/*
 * Checks utf8ForDisplay, which turns the stored bytes of a name or header into UTF-8 for the grid.
 * Valid UTF-8, including a four-byte sequence and the empty string, passes through unchanged. Text
 * that is not valid UTF-8, as the case names show, is read as single-byte Windows-1252, and an
 * undefined byte becomes the replacement character.
 */
#include "display_text.h"

#include <gtest/gtest.h>

namespace {

// The name becomes the test's name, so a failure names its case.
struct DisplayCase {
    const char* name;
    std::string stored;
    std::string shown;
};

class DisplayTextTest : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayTextTest, ShowsStoredBytesAsUtf8)
{
    EXPECT_EQ(utf8ForDisplay(GetParam().stored), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayTextTest,
    testing::Values(DisplayCase{"Ascii", "a.txt", "a.txt"},
                    DisplayCase{"Utf8Unchanged", "Gr\xC3\xBC\xC3\x9F" "e", "Gr\xC3\xBC\xC3\x9F" "e"},
                    DisplayCase{"Latin1Umlaut", "Gr\xFC\xDF" "e", "Gr\xC3\xBC\xC3\x9F" "e"},
                    DisplayCase{"Cp1252Euro", "\x80 5", "\xE2\x82\xAC 5"},
                    DisplayCase{"UndefinedCp1252Byte", "a\x81", "a\xEF\xBF\xBD"},
                    DisplayCase{"CutUtf8Sequence", "x\xC3", "x\xC3\x83"},
                    DisplayCase{"OverlongSlash", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
                    DisplayCase{"Surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
                    DisplayCase{"FourByteEmoji", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
                    DisplayCase{"Empty", "", ""}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

} // namespace
