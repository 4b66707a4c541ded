// Sorting the document: the order of texts, and what moves with the rows.
#include "editor_fixture.h"
#include "sort_order.h"

#include <QHeaderView>
#include <QLineEdit>

#include <functional>

namespace {

using Rows = std::vector<std::string>;

TEST(SortOrder, ComparesFoldedBytesWithPrefixesFirst)
{
    struct Case {
        std::string a, b;
        bool less;
    };
    const std::vector<Case> cases = {
        {"100", "20", true},          // numbers are text
        {"20", "9", true},
        {"alpha", "Beta", true},      // A-Z fold to a-z
        {"Alpha", "alpha", false},    // equal after folding
        {"alpha", "Alpha", false},
        {"alp", "alpha", true},       // a beginning comes first
        {"alpha", "alp", false},
        {"", "a", true},
        {"zulu", "\xE4rger", true},   // bytes are unsigned: 0xE4 after 'z'
        {"[", "a", true},             // only letters fold: 'Z' counts as 'z', after '['
        {"[", "Z", true},
        {"Z", "[", false},
        {"\xC4", "\xE4", true},       // non-ASCII letters do not fold
    };
    for (const Case& c : cases) {
        EXPECT_EQ(titleTextLess(c.a, c.b), c.less) << '"' << c.a << "\" < \"" << c.b << '"';
    }
}

// Entries chosen so that lengths, case-only differences, a prefix and a
// non-ASCII value meet in one document. Column 5 is KEY:.
const std::vector<EntrySpec> kMixed = {
    {"a.txt", std::string(20, 'a'), {{"INFO:", "i"}, {"KEY:", "beta"}}},
    {"b.txt", std::string(9, 'b'), {{"INFO:", "i"}, {"KEY:", "Alpha"}}},
    {"c.txt", std::string(100, 'c'), {{"INFO:", "i"}, {"KEY:", "alpha"}}},
    {"d.txt", std::string(20, 'd'), {{"INFO:", "i"}, {"KEY:", "\xE4rger"}}},
    {"e.txt", std::string(9, 'e'), {{"INFO:", "i"}, {"KEY:", "ALPHA"}}},
    {"f.txt", std::string(3, 'f'), {{"INFO:", "i"}, {"KEY:", "zulu"}}},
    {"g.txt", std::string(1, 'g'), {{"INFO:", "i"}, {"KEY:", "alp"}}},
};
constexpr int kKeyCol = 5;

class SortTest : public EditorTest {
protected:
    void open(const std::vector<EntrySpec>& entries)
    {
        start({QString::fromStdString(dir.write("p.lbx", packetBytes(entries)))});
    }

    // File names from top to bottom.
    std::string fileOrder() const
    {
        std::string out;
        for (int r = 1; r < form->StringGrid1->rowCount(); ++r) {
            out += form->StringGrid1->cell(TForm1::kFileCol, r).substr(0, 1);
        }
        return out;
    }
};

TEST_F(SortTest, OrdersRowsStablyInBothDirections)
{
    struct Case {
        int col;
        Qt::SortOrder order;
        std::string files;
    };
    const std::vector<Case> cases = {
        // Lengths as text: 100, 20, 20, 3, 9, 9, 1 sorted as "1" < "100" < ...
        {TForm1::kLenCol, Qt::AscendingOrder, "gcadfbe"},
        {TForm1::kLenCol, Qt::DescendingOrder, "befadcg"},
        // Alpha, alpha, ALPHA keep their order in both directions; "alp"
        // comes first; the non-ASCII value comes after every ASCII one.
        {kKeyCol, Qt::AscendingOrder, "gbceafd"},
        {kKeyCol, Qt::DescendingOrder, "dfabceg"},
        {TForm1::kFileCol, Qt::DescendingOrder, "gfedcba"},
    };
    for (const Case& c : cases) {
        open(kMixed);
        form->StringGrid1->sortBy(c.col, c.order);
        EXPECT_EQ(fileOrder(), c.files) << "column " << c.col << " order " << c.order;
        form.reset();
    }
}

TEST_F(SortTest, RecordsStayWithTheirRowsAndRowsAreRenumbered)
{
    open(kMixed);
    TSortGrid& g = *form->StringGrid1;
    g.sortBy(kKeyCol, Qt::DescendingOrder);
    ASSERT_EQ(g.rowCount(), 8);
    for (int r = 1; r < g.rowCount(); ++r) {
        EXPECT_EQ(g.cell(0, r), std::to_string(r));
        const TPack* p = g.object(r);
        ASSERT_NE(p, nullptr) << r;
        EXPECT_EQ(p->filename, g.cell(TForm1::kFileCol, r));
        EXPECT_EQ(std::to_string(p->len), g.cell(TForm1::kLenCol, r));
    }
    // The title row stays in place.
    EXPECT_EQ(rows().front(), "|Status|FILE:|LEN:|INFO:|KEY:");
}

TEST_F(SortTest, CurrentCellKeepsItsRowAndTakesTheSortColumnWhereAllowed)
{
    open(kMixed);
    TSortGrid& g = *form->StringGrid1;
    ASSERT_TRUE(g.selectCell(4, 3));
    g.sortBy(TForm1::kLenCol, Qt::AscendingOrder);
    // Column 3 cannot be selected: the current cell stays where it was.
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.col(), 4);
    g.sortBy(kKeyCol, Qt::AscendingOrder);
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.col(), kKeyCol);
    EXPECT_EQ(g.currentIndex().row(), 2);
    EXPECT_EQ(g.currentIndex().column(), kKeyCol);
}

TEST_F(SortTest, SingleEntryMovesNothingAndDoesNotRenumber)
{
    open({kMixed[0]});
    TSortGrid& g = *form->StringGrid1;
    g.setCell(0, 1, "x"); // a renumber would write "1" here
    int endSorts = 0;
    g.onEndSort = [&](int) { ++endSorts; };
    g.sortBy(kKeyCol, Qt::DescendingOrder);
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|INFO:|KEY:", "x|--|a.txt|20|i|beta"}));
    EXPECT_EQ(endSorts, 0);
    // Only the arrow moves.
    EXPECT_EQ(g.sortColumn(), kKeyCol);
    EXPECT_EQ(g.horizontalHeader()->sortIndicatorSection(), kKeyCol);
    EXPECT_EQ(g.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(SortTest, EndSortFiresOnceWithTheSortColumn)
{
    open(kMixed);
    std::vector<int> ends;
    form->StringGrid1->onEndSort = [&](int col) { ends.push_back(col); };
    form->StringGrid1->sortBy(TForm1::kLenCol, Qt::AscendingOrder);
    EXPECT_EQ(ends, std::vector<int>{TForm1::kLenCol});
}

TEST_F(SortTest, AnOpenEditorCommitsToItsOwnEntryBeforeTheSort)
{
    open(kMixed);
    TSortGrid& g = *form->StringGrid1;
    ASSERT_TRUE(g.selectCell(4, 1)); // a.txt
    g.edit(g.currentIndex());
    auto* editor = g.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("edited"));
    g.sortBy(TForm1::kFileCol, Qt::DescendingOrder);
    for (int r = 1; r < g.rowCount(); ++r) {
        EXPECT_EQ(g.cell(4, r), g.cell(TForm1::kFileCol, r) == "a.txt" ? "edited" : "i") << r;
    }
}

// The save walks the grid as it stands: rows top to bottom, header columns
// left to right, whatever sorting and column moves have done to them.
TEST_F(SortTest, SaveWritesTheGridsCurrentOrder)
{
    const EntrySpec a{"a.txt", "aa", {{"INFO:", "ia"}, {"CUSTOMER:", "ACME"}, {"PART:", "7"}}};
    const EntrySpec b{"b.txt", "b", {{"INFO:", "ib"}, {"PART:", "9"}}};
    const EntrySpec c{"c.txt", "", {{"CUSTOMER:", "Initech"}}};
    struct Case {
        const char* what;
        std::function<void(TSortGrid&)> change;
        std::vector<EntrySpec> written;
    };
    const std::vector<Case> cases = {
        {"PART: moved in front of INFO:",
         [](TSortGrid& g) { ASSERT_TRUE(g.moveColumn(6, 4)); },
         {{"c.txt", "", {{"CUSTOMER:", "Initech"}}},
          {"b.txt", "b", {{"PART:", "9"}, {"INFO:", "ib"}}},
          {"a.txt", "aa", {{"PART:", "7"}, {"INFO:", "ia"}, {"CUSTOMER:", "ACME"}}}}},
        {"sorted by length, descending",
         [](TSortGrid& g) { g.sortBy(TForm1::kLenCol, Qt::DescendingOrder); },
         {a, b, c}},
        {"sorted by CUSTOMER:, descending",
         [](TSortGrid& g) { g.sortBy(5, Qt::DescendingOrder); },
         {c, a, b}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        form.reset();
        open({c, b, a});
        ASSERT_EQ(rows().front(), "|Status|FILE:|LEN:|INFO:|CUSTOMER:|PART:");
        k.change(*form->StringGrid1);
        ASSERT_TRUE(form->Savefile(dir.file("saved"), false));
        EXPECT_EQ(readBytes(dir.file("saved.lbx")), packetBytes(k.written));
    }
}

} // namespace
