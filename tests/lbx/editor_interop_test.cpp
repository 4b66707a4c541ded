// lbx and the editor read packets alike: the editor, opening what lbx create
// wrote, shows the table that lbx list prints, and lbx list prints the table
// the editor shows of a packet it saved.

#include "run_lbx.h"
#include "save_fixture.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

class LbxAndEditor : public SaveTest {
protected:
    // The editor's grid from the file-name column on, against lbx list --json.
    void expectGridIsListed(const std::string& packet)
    {
        RunResult listed = runLbx({"list", "--json", packet});
        ASSERT_EQ(listed.status, 0) << listed.err;
        Json table = Json::parse(listed.out);
        const TSortGrid& grid = *form->StringGrid1;
        ASSERT_EQ(static_cast<std::size_t>(grid.rowCount() - 1), table.size());
        std::vector<std::string> titles;
        for (int col = TForm1::kFileCol; col < grid.colCount(); ++col) {
            titles.push_back(grid.cell(col, 0));
        }
        std::vector<std::string> listedTitles;
        for (const auto& item : table[0].items()) {
            listedTitles.push_back(item.key());
        }
        EXPECT_EQ(titles, listedTitles);
        for (int row = 1; row < grid.rowCount(); ++row) {
            for (std::size_t c = 0; c < titles.size(); ++c) {
                EXPECT_EQ(grid.cell(TForm1::kFileCol + static_cast<int>(c), row),
                          table[static_cast<std::size_t>(row - 1)].value(titles[c], std::string("(none)")))
                    << "row " << row << ", " << titles[c];
            }
        }
    }
};

TEST_F(LbxAndEditor, EditorOpeningWhatLbxCreateWroteShowsTheListedTable)
{
    TempDir work;
    std::string a = work.write("a.dwg", "AAAA");
    std::string b = work.write("b.dwg", "");
    std::string c = work.write("c.dwg", "C");
    std::string csv = work.write("m.csv", "file,Customer,Part No,info\n"
                                          "a.dwg,ACME,4711,\"left, \"\"A\"\"\"\n"
                                          "c.dwg,Müller GmbH,,\n");
    std::string packet = work.file("p.lbx");
    RunResult created = runLbx({"create", packet, a, b, c, "--metadata", csv, "--header", "drawn by=ann"});
    ASSERT_EQ(created.status, 0) << created.err;

    start({QString::fromStdString(packet)}); // the command-line open, as a double click does
    ASSERT_EQ(form->StringGrid1->rowCount(), 4);
    EXPECT_EQ(form->StringGrid1->cell(TForm1::kFileCol + 5, 0), "PARTNO:");
    expectGridIsListed(packet);
}

TEST_F(LbxAndEditor, LbxListShowsWhatTheEditorSaved)
{
    std::string first = dir.write("first.lbx", packetBytes({
        {"a.txt", "hello", {{"INFO:", "first"}, {"CUSTOMER:", "ACME"}}},
        {"b.bin", std::string("\0\1\2", 3), {{"PART:", "P1"}}},
    }));
    start({QString::fromStdString(first)});
    addFile(dir.write("c.txt", "added"));
    // Columns 4 INFO:, 5 CUSTOMER:, 6 PART:; rows a, b, c.
    setCell(4, 2, "  second \t");
    setCell(5, 1, "Müller, \"M\"");
    setCell(6, 3, "P3");
    setCell(4, 1, " ");
    ASSERT_TRUE(form->Savefile(dir.file("saved"), false));
    // Opened from the command line (a double click), INFO: keeps column 4
    // as in lbx list. (The save's own reload starts from an unnamed column
    // 4, which the first key read takes: here CUSTOMER:, as a.txt has no
    // INFO: value left.)
    form.reset();
    start({QString::fromStdString(dir.file("saved.lbx"))});
    EXPECT_EQ(form->StringGrid1->cell(4, 2), "second");
    expectGridIsListed(dir.file("saved.lbx"));
}

} // namespace
