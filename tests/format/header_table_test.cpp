/*
 * Tests HeaderTable, which turns each entry's key and value lines into the cells of one row. It
 * starts with the titles FILE:, LEN: and INFO:, adds each other key as a column in order of first
 * appearance, fills an untitled column with the first key that has no column yet, and keeps the
 * last value for a repeated key. It also tests normaliseHeaderName.
 */
#include "header_name.h"
#include "header_table.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;
using Titles = std::vector<std::string>;

// The table is taken by value, and one row is added per entry before its lines are set in order.
HeaderTable fill(HeaderTable table, const std::vector<Lines>& entries)
{
    for (const Lines& lines : entries) {
        std::size_t row = table.addRow();
        for (const auto& [key, value] : lines) {
            table.setheader(row, key, value);
        }
    }
    return table;
}

TEST(HeaderTable, StartTitlesKeepInfoThirdAndAddKeysInOrderOfFirstAppearance)
{
    HeaderTable t = fill(HeaderTable(), {
        {{"FILE:", "a"}, {"LEN:", "1"}, {"AUTHOR:", "ann"}},
        {{"FILE:", "b"}, {"LEN:", "2"}, {"INFO:", "x"}, {"INFO:", "y"}, {"PART:", "7"}, {"AUTHOR:", "bob"}},
    });
    EXPECT_EQ(t.titles(), (Titles{"FILE:", "LEN:", "INFO:", "AUTHOR:", "PART:"}));
    // Columns are shared by all rows, so a row without a key's line has an empty cell there.
    EXPECT_EQ(t.cell(0, 2), "");  // no INFO: line: the cell stays empty
    EXPECT_EQ(t.cell(0, 3), "ann");
    EXPECT_EQ(t.cell(0, 4), "");  // the column came later
    EXPECT_EQ(t.cell(1, 2), "y"); // the last line wins the cell
    EXPECT_EQ(t.cell(1, 3), "bob");
    EXPECT_EQ(t.cell(1, 4), "7");
}

TEST(HeaderTable, UnnamedColumnGoesToTheFirstOtherKey)
{
    // After New the editor's first header column has no title.
    HeaderTable t = fill(HeaderTable({"FILE:", "LEN:", ""}), {
        {{"FILE:", "a"}, {"LEN:", "0"}, {"AUTHOR:", "x"}},
        {{"FILE:", "b"}, {"LEN:", "0"}, {"INFO:", "i"}},
    });
    // AUTHOR: takes the untitled column 2, and INFO:, which is not in the given titles here, is
    // appended after it.
    EXPECT_EQ(t.titles(), (Titles{"FILE:", "LEN:", "AUTHOR:", "INFO:"}));
    EXPECT_EQ(t.cell(1, 3), "i");
}

TEST(HeaderTable, UnnamedColumnLeftOfANamedOneIsTakenFirst)
{
    HeaderTable t = fill(HeaderTable({"FILE:", "", "X:"}), {{{"X:", "1"}}, {{"X:", "2"}}});
    // The untitled column 1 takes X:, so both columns now carry that title. Every value goes to
    // column 1, and column 2 stays empty.
    EXPECT_EQ(t.titles(), (Titles{"FILE:", "X:", "X:"}));
    EXPECT_EQ(t.cell(0, 1), "1");
    EXPECT_EQ(t.cell(1, 1), "2");
    EXPECT_EQ(t.cell(1, 2), "");
}

TEST(HeaderName, NormalisesLikeTheHeaderNameDialog)
{
    // The cases show upper-casing, the dropping of blanks, punctuation, hyphens and non-ASCII
    // bytes while underscores stay, and one colon at the end. Text that is already a name keeps
    // its single colon, and input with nothing left gives just ":".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Part-No 1", "PARTNO1:"},
        {"M\xc3\xbcller", "MLLER:"},
        {" .,;-", ":"},
        {"Info", "INFO:"},
        {"customer x", "CUSTOMERX:"},
        {"CUSTOMER:", "CUSTOMER:"},
        {"drawing_date", "DRAWING_DATE:"},
    };
    for (const auto& [typed, name] : cases) {
        EXPECT_EQ(normaliseHeaderName(typed), name) << typed;
    }
}

} // namespace
