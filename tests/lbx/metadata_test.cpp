// lbx create --metadata: header values per file from a spreadsheet's CSV.

#include "run_lbx.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Each test gets fresh source files: a.dwg with 2 bytes and b.dwg with 1 byte.
class LbxMetadata : public ::testing::Test {
protected:
    void SetUp() override
    {
        a = dir.write("a.dwg", "AA");
        b = dir.write("b.dwg", "B");
    }

    RunResult create(const std::string& csv, std::vector<std::string> extra = {})
    {
        // m.csv is rewritten from csv on each call, and p.lbx is always built from a then b.
        std::vector<std::string> args = {"create", dir.file("p.lbx"), a, b, "--metadata", dir.write("m.csv", csv)};
        // Extra arguments go after --metadata, e.g. --header customer=ACME.
        args.insert(args.end(), extra.begin(), extra.end());
        return runLbx(args);
    }

    Json listed()
    {
        RunResult r = runLbx({"list", "--json", dir.file("p.lbx")});
        EXPECT_EQ(r.status, 0) << r.err;
        return Json::parse(r.out);
    }

    TempDir dir;
    std::string a;
    std::string b;
};

TEST_F(LbxMetadata, QuotingNonAsciiAndNormalisedHeaderNames)
{
    // The CSV starts with a UTF-8 byte order mark. It has a quoted cell with a comma and doubled
    // quotes, a quoted cell with a newline, spaces around 12 and a row of empty cells.
    RunResult r = create("\xEF\xBB\xBF" "File,Part No,Kunde Müller,info\r\n"
                         "a.dwg,\"4711, rev \"\"B\"\"\",\"Müller\nGmbH\",Zeichnung ä\r\n"
                         "\"b.dwg\",  12  ,Ελληνικά 日本,\r\n"
                         ",,,\r\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Header names are upper-cased with a colon added, and characters other than letters, digits
    // and '_' are dropped: "Kunde Müller" gives KUNDEMLLER:. The newline in a cell lists as a
    // space, "  12  " as "12", and the empty row adds nothing.
    Json expected = Json::parse(R"([
        {"FILE:": "a.dwg", "LEN:": "2", "INFO:": "Zeichnung ä", "PARTNO:": "4711, rev \"B\"", "KUNDEMLLER:": "Müller GmbH"},
        {"FILE:": "b.dwg", "LEN:": "1", "INFO:": "", "PARTNO:": "12", "KUNDEMLLER:": "Ελληνικά 日本"}
    ])");
    EXPECT_EQ(listed(), expected);
}

TEST_F(LbxMetadata, RowsNameFilesByPathOrNameAndCellsWinOverCommonValues)
{
    // Row 2 names a by its full path and row 3 names b by its bare name. a's empty customer cell
    // takes the common ACME, b's "Other" wins over it, and b's empty part stays "".
    RunResult r = create("name,customer,part\n" + a + ",,1\nb.dwg,Other,\n", {"--header", "customer=ACME"});
    ASSERT_EQ(r.status, 0) << r.err;
    Json expected = Json::parse(R"([
        {"FILE:": "a.dwg", "LEN:": "2", "INFO:": "", "CUSTOMER:": "ACME", "PART:": "1"},
        {"FILE:": "b.dwg", "LEN:": "1", "INFO:": "", "CUSTOMER:": "Other", "PART:": ""}
    ])");
    EXPECT_EQ(listed(), expected);
}

TEST_F(LbxMetadata, RowForNoFileIsAWarningOnly)
{
    RunResult r = create("file,part\na.dwg,1\nzzz.dwg,2\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "warning")) << r.err;
    // Rows are counted from the header row as row 1, so zzz.dwg is in row 3; the run still exits
    // 0.
    EXPECT_TRUE(contains(r.err, "row 3 names \"zzz.dwg\"")) << r.err;
}

TEST_F(LbxMetadata, FaultyFilesAreRefusedSayingWhere)
{
    // Each faulty CSV comes with a fragment its error message must hold, from duplicate or
    // reserved columns to bad cell counts, repeated files, broken quoting and an empty file.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"file,part,Part\na.dwg,1,2\n", "row 1: column \"Part\" names PART: a second time"},
        {"file,File\n", "row 1: column \"File\" is written by lbx itself"},
        {"file,len\n", "is written by lbx itself"},
        {"file,--\n", "has no letter, digit or '_'"},
        {"file\na.dwg\n", "names no header"},
        {"file,part\na.dwg,1,extra\n", "row 2: has 3 cells, the header row 2"},
        {"file,part\n,1\n", "row 2: has values but no file name"},
        {"file,part\na.dwg,1\na.dwg,2\n", "\"a.dwg\" in rows 2 and 3"},
        {"file,part\na.dwg,\"open\n", "row 2"},
        {"file,part\na.dwg,x\"y\n", "row 2"},
        {"", "no header row"},
    };
    for (const auto& [csv, why] : cases) {
        // p.lbx is reset to "old" before each run, so the check below shows that a refused run
        // leaves the target as it was.
        dir.write("p.lbx", "old");
        RunResult r = create(csv);
        EXPECT_EQ(r.status, 1) << csv;
        EXPECT_TRUE(contains(r.err, why)) << csv << " gave: " << r.err;
        EXPECT_EQ(readBytes(dir.file("p.lbx")), "old");
    }
    // A missing metadata file fails too, naming the path with the system's error text.
    RunResult missing = runLbx({"create", dir.file("p.lbx"), a, "--metadata", dir.file("none.csv")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(contains(missing.err, "none.csv: No such file")) << missing.err;
}

} // namespace
