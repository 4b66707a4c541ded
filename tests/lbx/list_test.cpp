// lbx list shows the table the editor shows for the same packet.

#include "packet_writer.h"
#include "run_lbx.h"
#include "streams.h"

#include <nlohmann/json.hpp>

namespace {

// One packet entry as the editor holds it: the stored file name, its content bytes and its header
// cells.
struct EditorRow {
    std::string name;
    std::string bytes;
    HeaderLines headers; // the editor's header columns for this row, left to right
};

// Writes a packet exactly as the editor's save does.
std::string writeAsEditor(const TempDir& dir, const std::vector<EditorRow>& rows)
{
    // The packet goes into the test's temporary directory, next to the source files written for
    // each row.
    std::string path = dir.file("editor.lbx");
    OutStream out;
    EXPECT_TRUE(out.create(path));
    for (const EditorRow& row : rows) {
        TPack entry;
        // Each row's content is first written to its own source file, "src-" plus the row name,
        // and the entry points at that file, so writeEntry copies the bytes from there.
        entry.sourcefile = dir.write("src-" + row.name, row.bytes);
        entry.filename = row.name;
        // len is the byte count of the content, e.g. "AAAA" gives 4, which list reports as LEN:.
        entry.len = static_cast<std::int64_t>(row.bytes.size());
        std::string error;
        // writeEntry fills error when it fails, and the message is printed with the failed
        // expectation.
        EXPECT_TRUE(writeEntry(out, entry, row.headers, error)) << error;
    }
    EXPECT_TRUE(out.close());
    return path;
}

using Json = nlohmann::ordered_json;

// Runs list --json and parses stdout; a nonzero status is reported with stderr, but the parse
// still runs.
Json listJson(const std::string& packet)
{
    RunResult r = runLbx({"list", "--json", packet});
    EXPECT_EQ(r.status, 0) << r.err;
    return Json::parse(r.out);
}

TEST(LbxList, EditorSavedPacketShowsTheEditorsColumnsAndCells)
{
    TempDir dir;
    // The editor's columns INFO:, CUSTOMER:, PART:; empty cells write no line.
    std::string packet = writeAsEditor(dir, {
        {"a.dwg", "AAAA", {{"INFO:", "first"}, {"CUSTOMER:", "ACME"}, {"PART:", ""}}},
        {"b.dwg", "", {{"INFO:", ""}, {"CUSTOMER:", ""}, {"PART:", "4711"}}},
        {"c.dwg", "C", {{"INFO:", " third "}, {"CUSTOMER:", "Mü, \"Q\""}, {"PART:", ""}}},
    });
    // FILE: and LEN: come first, then the editor's columns in their order; " third " is listed
    // trimmed, and cells the editor left empty list as "".
    Json expected = Json::parse(R"([
        {"FILE:": "a.dwg", "LEN:": "4", "INFO:": "first", "CUSTOMER:": "ACME", "PART:": ""},
        {"FILE:": "b.dwg", "LEN:": "0", "INFO:": "", "CUSTOMER:": "", "PART:": "4711"},
        {"FILE:": "c.dwg", "LEN:": "1", "INFO:": "third", "CUSTOMER:": "Mü, \"Q\"", "PART:": ""}
    ])");
    EXPECT_EQ(listJson(packet), expected);

    RunResult csv = runLbx({"list", "--csv", packet});
    // The CSV quotes every field, doubles inner quotes, ends lines with CRLF and starts with a row
    // of keys.
    EXPECT_EQ(csv.out, "\"FILE:\",\"LEN:\",\"INFO:\",\"CUSTOMER:\",\"PART:\"\r\n"
                       "\"a.dwg\",\"4\",\"first\",\"ACME\",\"\"\r\n"
                       "\"b.dwg\",\"0\",\"\",\"\",\"4711\"\r\n"
                       "\"c.dwg\",\"1\",\"third\",\"Mü, \"\"Q\"\"\",\"\"\r\n");

    RunResult plain = runLbx({"list", packet});
    // Each column is as wide as its widest cell plus two spaces: FILE: and a.dwg are both 5 wide,
    // so LEN: starts at column 8; empty cells at the end of a row add no spaces.
    EXPECT_EQ(plain.out, "FILE:  LEN:  INFO:  CUSTOMER:  PART:\n"
                         "a.dwg  4     first  ACME\n"
                         "b.dwg  0                       4711\n"
                         "c.dwg  1     third  Mü, \"Q\"\n");
}

TEST(LbxList, ReadsHeaderLinesByTheEditorsRules)
{
    TempDir dir;
    // Lower-case keys, a key before INFO:, two INFO: lines, LF line ends, a
    // Windows-1252 value, a length that is not a number, the magic line.
    std::string packet = dir.write("p.lbx",
                                   "lbxid:1.0\r\nauthor:ann\r\nfile:x\r\nlen:0\r\n\r\n"
                                   "LBXID:1.0\nFILE:y\nINFO:a\nINFO:b\nLEN: 2\nNAME:M\xfcller\n\nyy"
                                   "LBXID:1.0\r\nFILE:z\r\nLEN:1x\r\nNEW:n\r\n\r\n");
    // Keys match whatever their case and are listed upper-case. Other columns follow FILE:, LEN:,
    // INFO: in the order first seen. A second INFO: replaces the first, "LEN: 2" becomes "2", "1x"
    // stays as text, and the byte 0xFC is listed as ü.
    Json expected = Json::parse(R"([
        {"FILE:": "x", "LEN:": "0", "INFO:": "", "AUTHOR:": "ann", "NAME:": "", "NEW:": ""},
        {"FILE:": "y", "LEN:": "2", "INFO:": "b", "AUTHOR:": "", "NAME:": "Müller", "NEW:": ""},
        {"FILE:": "z", "LEN:": "1x", "INFO:": "", "AUTHOR:": "", "NAME:": "", "NEW:": "n"}
    ])");
    EXPECT_EQ(listJson(packet), expected);
}

TEST(LbxList, TrailingLineEndIsOneMoreEmptyRowAsInTheEditor)
{
    TempDir dir;
    // After the entry's one data byte, the final CRLF is read as one more entry.
    std::string packet = dir.write("p.lbx", "LBXID:1.0\r\nFILE:a\r\nLEN:1\r\n\r\nA\r\n");
    Json listed = listJson(packet);
    ASSERT_EQ(listed.size(), 2u);
    // That extra entry has empty FILE:, LEN: and INFO: cells.
    EXPECT_EQ(listed[1], Json::parse(R"({"FILE:": "", "LEN:": "", "INFO:": ""})"));
}

TEST(LbxList, MagicLineAloneIsAnEmptyTable)
{
    TempDir dir;
    std::string packet = dir.write("p.lbx", "LBXID:1.0\r\n");
    EXPECT_EQ(listJson(packet), Json::array());
    // With no rows, the CSV still has the header row of the three fixed columns.
    EXPECT_EQ(runLbx({"list", "--csv", packet}).out, "\"FILE:\",\"LEN:\",\"INFO:\"\r\n");
}

TEST(LbxList, NoPacketIsAFailure)
{
    TempDir dir;
    // Each path comes with text that stderr must hold: files with no magic line, a missing path
    // and a directory. Each must end with status 1 and nothing on stdout.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {dir.write("empty", ""), "not a packet"},
        {dir.write("text", "FILE:a\r\n"), "not a packet"},
        {dir.file("missing"), "No such file"},
        {dir.path(), "Is a directory"},
    };
    for (const auto& [path, why] : cases) {
        RunResult r = runLbx({"list", path});
        EXPECT_EQ(r.status, 1) << path;
        EXPECT_TRUE(contains(r.err, why)) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

} // namespace
