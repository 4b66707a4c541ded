// lbx check: what it finds in a packet's structure and how it exits.

#include "run_lbx.h"

namespace {

// Two sound entries, the second without data. Their bytes total 33 + 28 = 61, the position that
// TrailingLineEnd reports.
const std::string kGood = "LBXID:1.0\r\nFILE:a\r\nLEN:5\r\n\r\nhelloLBXID:1.0\r\nFILE:b\r\nLEN:0\r\n\r\n";

struct CheckCase {
    // Becomes the test-name suffix through the generator at the end of the instantiation.
    const char* name;
    std::string bytes;
    // The exit code expected from lbx check.
    int status;
    std::vector<std::string> findings; // each must appear in the output
};

class LbxCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(LbxCheck, FindsFaultsAndExits)
{
    const CheckCase& c = GetParam();
    TempDir dir;
    std::string packet = dir.write("p.lbx", c.bytes);
    RunResult r = runLbx({"check", packet});
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    for (const std::string& finding : c.findings) {
        // Each finding must appear prefixed by the packet path and ": ".
        EXPECT_TRUE(contains(r.out, packet + ": " + finding)) << "missing \"" << finding << "\" in:\n" << r.out;
    }
}

// LF-only line ends are accepted. In DataPastTheEnd, "short" leaves 5 of the 100 declared bytes.
// In MalformedLengths, "000" is a valid length, so entry f adds no fault and six entries give five
// faults; an entry with no LEN: line still counts.
INSTANTIATE_TEST_SUITE_P(
    Packets, LbxCheck,
    ::testing::Values(
        CheckCase{"Sound", kGood, 0, {"2 entries, no faults"}},
        CheckCase{"MagicLineAlone", "LBXID:1.0\r\n", 0, {"0 entries, no faults"}},
        CheckCase{"LfLineEnds", "LBXID:1.0\nFILE:a\nLEN:1\n\nx", 0, {"1 entries, no faults"}},
        CheckCase{"NotAPacket", "FILE:a\r\n", 1, {"not a packet"}},
        CheckCase{"Empty", "", 1, {"not a packet"}},
        CheckCase{"DataPastTheEnd", kGood + "LBXID:1.0\r\nFILE:c\r\nLEN:100\r\n\r\nshort", 1,
                  {"entry 3 \"c\": its data runs past the end: 100 bytes declared, 5 left", "3 entries, 1 faults"}},
        CheckCase{"TrailingLineEnd", kGood + "\r\n", 1,
                  {"2 bytes after the last entry, from position " + std::to_string(kGood.size())}},
        CheckCase{"TrailingJunk", kGood + "junk", 1, {"4 bytes after the last entry"}},
        CheckCase{"MalformedLengths",
                  "LBXID:1.0\r\nFILE:a\r\nLEN:12a\r\n\r\nLBXID:1.0\r\nFILE:b\r\nLEN:-5\r\n\r\n"
                  "LBXID:1.0\r\nFILE:c\r\nLEN:99999999999999999999\r\n\r\nLBXID:1.0\r\nFILE:d\r\n\r\n"
                  "LBXID:1.0\r\nFILE:e\r\nLEN:\r\n\r\nLBXID:1.0\r\nFILE:f\r\nLEN:000\r\n\r\n",
                  1,
                  {"entry 1 \"a\": malformed length \"12a\"", "entry 2 \"b\": malformed length \"-5\"",
                   "entry 3 \"c\": malformed length \"99999999999999999999\"", "entry 4 \"d\": no LEN: line",
                   "entry 5 \"e\": malformed length \"\"", "6 entries, 5 faults"}},
        CheckCase{"HeaderCutOff", kGood + "LBXID:1.0\r\nFILE:c\r\nLEN:3", 1,
                  {"entry 3 \"c\": the file ends inside its header"}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(LbxCheckFile, UnreadableFileIsAFailureOnStandardError)
{
    TempDir dir;
    // An unreadable packet is reported on standard error with the system's text, not as a finding,
    // and the exit code is 1.
    RunResult r = runLbx({"check", dir.file("missing")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.err, "No such file")) << r.err;
}

} // namespace
