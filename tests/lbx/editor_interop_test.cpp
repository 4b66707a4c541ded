// lbx and the editor read packets alike: the editor, opening what lbx create
// wrote, shows the table that lbx list prints.

#include "editor_fixture.h"
#include "run_lbx.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

class LbxAndEditor : public EditorTest {};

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
    RunResult listed = runLbx({"list", "--json", packet});
    ASSERT_EQ(listed.status, 0) << listed.err;
    Json table = Json::parse(listed.out);
    ASSERT_EQ(table.size(), 3u);

    start({QString::fromStdString(packet)}); // the command-line open, as a double click does
    const TSortGrid& grid = *form->StringGrid1;
    ASSERT_EQ(grid.rowCount(), 4);
    std::vector<std::string> titles;
    for (int col = 2; col < grid.colCount(); ++col) {
        titles.push_back(grid.cell(col, 0));
    }
    std::vector<std::string> listedTitles;
    for (const auto& [key, value] : table[0].items()) {
        listedTitles.push_back(key);
    }
    EXPECT_EQ(titles, listedTitles);
    EXPECT_EQ(titles, (std::vector<std::string>{"FILE:", "LEN:", "INFO:", "DRAWNBY:", "CUSTOMER:", "PARTNO:"}));
    for (int row = 1; row < grid.rowCount(); ++row) {
        for (int col = 2; col < grid.colCount(); ++col) {
            EXPECT_EQ(grid.cell(col, row), table[static_cast<std::size_t>(row - 1)][titles[static_cast<std::size_t>(col - 2)]])
                << "row " << row << ", " << titles[static_cast<std::size_t>(col - 2)];
        }
    }
}

} // namespace
