// The main window: menus, tool bars, the context menu, and what the mouse and
// the keyboard do in the grid.
#include "editor_fixture.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include <functional>

namespace {

using Rows = std::vector<std::string>;

// The three entries are out of file-name order (b, a, c), their data lengths are 1, 22 and 333
// bytes, and the customers differ in letter case (Beta, alpha, Gamma). Sorting by row number,
// file, length or customer therefore gives orders the tests can tell apart. The expected customer
// order Gamma, Beta, alpha shows that customer text is compared without regard to case.
const std::vector<EntrySpec> kThree = {
    {"b.txt", std::string(22, 'b'), {{"INFO:", "two"}, {"CUSTOMER:", "Beta"}, {"PART:", "P2"}}},
    {"a.txt", std::string(1, 'a'), {{"INFO:", "one"}, {"CUSTOMER:", "alpha"}, {"PART:", "P1"}}},
    {"c.txt", std::string(333, 'c'), {{"INFO:", "three"}, {"CUSTOMER:", "Gamma"}, {"PART:", "P3"}}},
};

// The editor shown on the offscreen screen, so that titles and cells have
// places for the mouse.
class WindowTest : public EditorTest {
protected:
    // Writes the entries as the packet p.lbx in the temporary directory and starts the editor on
    // it. It then shows the form at 900 by 500 and waits until the window is exposed. Without that
    // wait, header sections and cells have no real geometry yet, and title() and cellPoint() would
    // compute points the mouse cannot hit.
    void open(const std::vector<EntrySpec>& entries = kThree)
    {
        start({QString::fromStdString(dir.write("p.lbx", packetBytes(entries)))});
        form->resize(900, 500);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    TSortGrid& grid() const { return *form->StringGrid1; }
    QHeaderView& header() const { return *grid().horizontalHeader(); }
    // Mouse events for the column titles must go to the header's viewport, not to the header
    // itself.
    QWidget* titles() const { return header().viewport(); }

    // A point inside col's title, at the given share of its width.
    QPoint title(int col, double share = 0.5) const
    {
        // The x position is the section's left edge in viewport coordinates plus the given share
        // of its width. For example, a section at 100 that is 80 wide gives 140 at share 0.5. A
        // share of 1.0 lands on the first pixel past the section, so callers subtract one to reach
        // the section's own border.
        const int x = header().sectionViewportPosition(col) + static_cast<int>(header().sectionSize(col) * share);
        return {x, header().height() / 2};
    }

    QPoint cellPoint(int col, int row) const
    {
        // Grid row 0 is the title row, so grid row r is model row r - 1. The point returned is the
        // centre of that cell's rectangle.
        return grid().visualRect(grid().model()->index(row - 1, col)).center();
    }

    void clickTitle(int col, Qt::MouseButton button = Qt::LeftButton)
    {
        // A press and a release at the centre of the title, which the header treats as one click.
        QTest::mouseClick(titles(), button, {}, title(col));
    }

    void dragTitle(QPoint from, QPoint to)
    {
        // The stop halfway means the header sees movement in two steps before the release, as it
        // would during a real drag.
        QTest::mousePress(titles(), Qt::LeftButton, {}, from);
        QTest::mouseMove(titles(), (from + to) / 2);
        QTest::mouseMove(titles(), to);
        QTest::mouseRelease(titles(), Qt::LeftButton, {}, to);
    }

    // As the system delivers it: the second press comes as a double click.
    static void doubleClick(QWidget* widget, QPoint pos)
    {
        // The release at the end finishes the second press. On a title this gives two releases,
        // which DoubleClicksRunTheViewCommandEverywhere counts as two sorts.
        QTest::mouseClick(widget, Qt::LeftButton, {}, pos);
        QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
    }

    // The view shows the columns in the data's order.
    bool viewInDataOrder() const
    {
        // Returns true only when every logical section is at its own visual position. A column
        // moved only in the view would fail this check.
        for (int c = 0; c < header().count(); ++c) {
            if (header().visualIndex(c) != c) {
                return false;
            }
        }
        return true;
    }

    // Joins the column's cells from row 1 to the last row with commas and skips the title row.
    // Three rows give a string such as "a.txt,b.txt,c.txt", and a grid with only its title row
    // gives "".
    std::string column(int col) const
    {
        std::string out;
        for (int r = 1; r < grid().rowCount(); ++r) {
            out += (r > 1 ? "," : "") + grid().cell(col, r);
        }
        return out;
    }

    QLineEdit* openEditor() const
    {
        // Only a visible line edit counts as the open cell editor. A closed editor may still exist
        // as a hidden child of the viewport.
        for (QLineEdit* editor : grid().viewport()->findChildren<QLineEdit*>()) {
            if (editor->isVisible()) {
                return editor;
            }
        }
        return nullptr;
    }
};

// A separator becomes "-". Every other action gives its text with the ampersand mnemonic left in,
// so the expectations compare the exact captions.
std::vector<std::string> captions(const QList<QAction*>& actions)
{
    std::vector<std::string> out;
    for (const QAction* a : actions) {
        out.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    }
    return out;
}

TEST_F(WindowTest, MenusHoldTheirItemsInOrder)
{
    // start() without a file: the enabled states checked below are those of the editor with no
    // packet loaded.
    start();
    struct ExpectedMenu {
        const char* name;
        std::vector<std::string> items;
    };
    const std::vector<ExpectedMenu> menus = {
        {"File1", {"&New", "&Open...", "&Import...", "-", "&Save", "Save &As...", "Make S&fx...", "-", "E&xit"}},
        {"Edit1", {"E&xtract", "&Add...", "&Delete", "&View"}},
        {"Help1", {"&Content...", "&About Lumbrix..."}},
        {"PopupMenu1", {"&Add Header", "&Rename Header", "&Delete Header", "-", "C&ut", "&Copy", "&Paste"}},
    };
    EXPECT_EQ(captions(form->menuBar()->actions()), (std::vector<std::string>{"&File", "&Edit", "&Help"}));
    for (const ExpectedMenu& m : menus) {
        // Each menu is found by its object name, so renaming a menu object breaks this lookup even
        // when its captions are unchanged.
        const auto* menu = form->findChild<QMenu*>(QString::fromLatin1(m.name));
        ASSERT_NE(menu, nullptr) << m.name;
        EXPECT_EQ(captions(menu->actions()), m.items) << m.name;
    }
    // Help has nothing behind it yet; Cut, Copy and Paste are offered.
    EXPECT_FALSE(form->Content1->isEnabled());
    EXPECT_FALSE(form->About1->isEnabled());
    for (QAction* always : {form->New1, form->Open1, form->Import1, form->Exit1, form->Add1, form->NewHeader1,
                            form->RenameHeader1, form->DeleteHeader1, form->Cut1, form->Copy1, form->Paste1}) {
        EXPECT_TRUE(always->isEnabled()) << always->objectName().toStdString();
    }
}

TEST_F(WindowTest, CutCopyAndPasteDoNothing)
{
    open();
    // Triggering the three actions must change no row and must show no dialog through the scripted
    // UI.
    const Rows before = rows();
    for (QAction* a : {form->Cut1, form->Copy1, form->Paste1}) {
        a->trigger();
    }
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(WindowTest, ToolButtonsShowTheirItemsAndFollowThem)
{
    open();
    struct Button {
        QToolButton* button;
        QAction* item;
        const char* text;
    };
    struct Bar {
        QToolBar* bar;
        QSize size;
        std::vector<Button> buttons; // nullptr: the gap
    };
    // Each bar has its own button size, 62 by 21 for the file bar and 46 by 21 for the record bar.
    // The empty entry in the first bar is the gap, whose widget must be 8 pixels wide.
    const std::vector<Bar> bars = {
        {form->ToolBar1,
         {62, 21},
         {{form->ToolButton1, form->New1, "New"},
          {form->ToolButton4, form->Open1, "Open..."},
          {form->Import, form->Import1, "Import..."},
          {nullptr, nullptr, ""},
          {form->ToolButton5, form->Save1, "Save"},
          {form->ToolButton6, form->SaveAs1, "Save As..."}}},
        {form->ToolBar2,
         {46, 21},
         {{form->ToolButton2, form->Add1, "Add..."},
          {form->ToolButton3, form->Extract1, "Extract"},
          {form->ToolButton7, form->Delete1, "Delete"},
          {form->ToolButton8, form->View1, "View"}}},
    };
    for (const Bar& bar : bars) {
        EXPECT_TRUE(bar.bar->isMovable() && bar.bar->isFloatable());
        const QList<QAction*> places = bar.bar->actions();
        // The bar's action list includes the gap, so it must have exactly one place per expected
        // button.
        ASSERT_EQ(places.size(), static_cast<qsizetype>(bar.buttons.size()));
        for (std::size_t i = 0; i < bar.buttons.size(); ++i) {
            QWidget* widget = bar.bar->widgetForAction(places[static_cast<qsizetype>(i)]);
            const Button& want = bar.buttons[i];
            if (want.button == nullptr) {
                EXPECT_EQ(widget->width(), 8) << "gap";
                continue;
            }
            ASSERT_EQ(widget, want.button) << want.text;
            EXPECT_EQ(want.button->text().toStdString(), want.text);
            EXPECT_EQ(want.button->defaultAction(), want.item) << want.text;
            EXPECT_EQ(want.button->toolButtonStyle(), Qt::ToolButtonTextOnly);
            EXPECT_EQ(want.button->size(), bar.size) << want.text;
        }
    }

    // With an entry current the record commands come on, after New they go
    // off: each button always as its item.
    grid().selectCell(4, 1);
    // setbuttons() recomputes enablement from the current state. ToolButton3 is the Extract
    // button, which needs a current entry.
    form->setbuttons();
    EXPECT_TRUE(form->ToolButton3->isEnabled());
    form->clearpack();
    form->setbuttons();
    EXPECT_FALSE(form->ToolButton3->isEnabled());
    // After clearpack() every button must match its default action's enabled state.
    for (const Bar& bar : bars) {
        for (const Button& b : bar.buttons) {
            if (b.button != nullptr) {
                EXPECT_EQ(b.button->isEnabled(), b.item->isEnabled()) << b.text;
            }
        }
    }
}

TEST_F(WindowTest, ToolButtonRunsItsItemsCommand)
{
    const QString notSaved = QStringLiteral("File not saved - Do you want to save it?");
    struct Case {
        const char* what;
        // A member pointer rather than a button pointer, because each case destroys and restarts
        // the form and so needs the button of the new form.
        QToolButton* TForm1::*button;
        std::function<void(ScriptedUi&)> script; // the dialogs its command shows
    };
    const std::vector<Case> cases = {
        {"Import", &TForm1::Import, [](ScriptedUi& u) { u.expectOpen(cancel(QStringLiteral("Import LBX-File"))); }},
        {"New", &TForm1::ToolButton1,
         [&](ScriptedUi& u) { u.expectConfirm(notSaved, true, EditorUi::Answer::Cancel); }},
        {"Open", &TForm1::ToolButton4,
         [&](ScriptedUi& u) {
             u.expectConfirm(notSaved, true, EditorUi::Answer::No);
             u.expectOpen(cancel(QStringLiteral("Open LBX-File")));
         }},
        {"Save", &TForm1::ToolButton5, [](ScriptedUi& u) { u.expectSave(cancel(QStringLiteral("Save LBX-File"))); }},
        {"Save As", &TForm1::ToolButton6,
         [](ScriptedUi& u) { u.expectSave(cancel(QStringLiteral("Save Lumbrix- File"))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old form is destroyed before start() builds a new one, so the ScriptedUi queue of
        // one case cannot be answered by the previous form.
        form.reset();
        // An unnamed document with unsaved changes: every command here is
        // enabled and shows a dialog first.
        start({QString::fromStdString(dir.write("p.lbx", packetBytes(kThree)))});
        // Clearing the file name and the saved flag makes the document unnamed and unsaved. New
        // and Open then ask about saving first, and Save falls through to a file dialog.
        form->packetfile.clear();
        form->saved = false;
        form->setbuttons();
        QToolButton* button = (*form).*c.button;
        ASSERT_TRUE(button->isEnabled());
        // The script queues the dialogs the command is expected to show, each with its answer.
        // ui.done() then checks that all of them appeared.
        c.script(ui);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(ui.done());
    }
}

TEST_F(WindowTest, TitleClicksFollowTheDirectionRule)
{
    open();
    // After loading, the grid is sorted by the row-number column in ascending order.
    EXPECT_EQ(grid().sortColumn(), 0);
    EXPECT_EQ(grid().sortOrder(), Qt::AscendingOrder);
    struct Step {
        int col;
        Qt::MouseButton button;
        Qt::SortOrder order;
        std::string files; // column 2 afterwards
    };
    // The steps show the rule. A left or middle click on the current sort column reverses the
    // order, and one on another column sorts ascending. A right click always sorts descending.
    const std::vector<Step> steps = {
        {0, Qt::LeftButton, Qt::DescendingOrder, "c.txt,a.txt,b.txt"}, // by the old numbers 3, 2, 1
        {0, Qt::LeftButton, Qt::AscendingOrder, "c.txt,a.txt,b.txt"},  // renumbered 1, 2, 3 after each sort
        {2, Qt::MiddleButton, Qt::AscendingOrder, "a.txt,b.txt,c.txt"},
        {2, Qt::MiddleButton, Qt::DescendingOrder, "c.txt,b.txt,a.txt"},
        {2, Qt::LeftButton, Qt::AscendingOrder, "a.txt,b.txt,c.txt"},
        {5, Qt::RightButton, Qt::DescendingOrder, "c.txt,b.txt,a.txt"}, // Gamma, Beta, alpha
        {5, Qt::RightButton, Qt::DescendingOrder, "c.txt,b.txt,a.txt"},
        {5, Qt::LeftButton, Qt::AscendingOrder, "a.txt,b.txt,c.txt"},
        {3, Qt::LeftButton, Qt::AscendingOrder, "a.txt,b.txt,c.txt"}, // "1" < "22" < "333"
    };
    for (const Step& s : steps) {
        clickTitle(s.col, s.button);
        // A right click on a title also opens the popup menu, which is hidden here before the next
        // click.
        form->PopupMenu1->hide();
        EXPECT_EQ(grid().sortColumn(), s.col);
        EXPECT_EQ(grid().sortOrder(), s.order) << "column " << s.col;
        EXPECT_EQ(header().sortIndicatorSection(), s.col);
        EXPECT_EQ(header().sortIndicatorOrder(), s.order);
        EXPECT_EQ(column(TForm1::kFileCol), s.files) << "column " << s.col << " button " << s.button;
        // Row numbers are always 1, 2, 3 from top to bottom after a sort, whatever column was
        // sorted.
        EXPECT_EQ(column(0), "1,2,3");
    }
}

TEST_F(WindowTest, RightClickOnATitleSortsThenOpensTheMenu)
{
    open();
    clickTitle(2, Qt::RightButton);
    // The right click sorts the file column descending before the menu appears.
    EXPECT_EQ(column(TForm1::kFileCol), "c.txt,b.txt,a.txt");
    EXPECT_TRUE(form->PopupMenu1->isVisible());
    form->PopupMenu1->hide();
}

TEST_F(WindowTest, RightClickInACellOpensTheMenuAndKeepsTheCurrentCell)
{
    open();
    ASSERT_TRUE(grid().selectCell(4, 1));
    // A QTest mouse click does not produce a context menu event, so the event is sent by hand on
    // the next lines.
    QTest::mouseClick(grid().viewport(), Qt::RightButton, {}, cellPoint(5, 3));
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, cellPoint(5, 3),
                                grid().viewport()->mapToGlobal(cellPoint(5, 3)));
    QApplication::sendEvent(grid().viewport(), &menuEvent);
    EXPECT_TRUE(form->PopupMenu1->isVisible());
    form->PopupMenu1->hide();
    // The current cell stays at column 4, row 1, set before the right click on column 5, row 3.
    EXPECT_EQ(grid().col(), 4);
    EXPECT_EQ(grid().row(), 1);
}

TEST_F(WindowTest, PressesThatAreNoClickDoNotSort)
{
    open();
    const std::string before = column(TForm1::kFileCol);
    // Released over another title.
    QTest::mousePress(titles(), Qt::LeftButton, {}, title(1));
    // The press on title 1 and the release over title 2 are not a click, so nothing is sorted.
    QTest::mouseRelease(titles(), Qt::LeftButton, {}, title(2));
    // Pressed on the line between two titles, released where it was.
    const QPoint line = title(2, 1.0) - QPoint(1, 0);
    QTest::mousePress(titles(), Qt::LeftButton, {}, line);
    QTest::mouseRelease(titles(), Qt::LeftButton, {}, line);
    EXPECT_EQ(column(TForm1::kFileCol), before);
    EXPECT_EQ(grid().sortColumn(), 0);
    EXPECT_EQ(grid().sortOrder(), Qt::AscendingOrder);
}

TEST_F(WindowTest, DraggingTheLineBetweenTitlesChangesAWidthOnly)
{
    open();
    const int width = grid().colWidth(4);
    dragTitle(title(4, 1.0) - QPoint(1, 0), title(4, 1.0) + QPoint(30, 0));
    // The drag starts one pixel left of the border and ends 30 pixels right of it, so the width
    // grows by 31.
    EXPECT_EQ(grid().colWidth(4), width + 31);
    EXPECT_EQ(grid().sortColumn(), 0);
}

TEST_F(WindowTest, DoubleClicksRunTheViewCommandEverywhere)
{
    open();
    int views = 0;
    // onDblClick is the grid's view command, counted here instead of run.
    grid().onDblClick = [&] { ++views; };
    doubleClick(grid().viewport(), cellPoint(2, 2));
    EXPECT_EQ(views, 1);
    // On a title the two releases sort twice.
    doubleClick(titles(), title(4));
    EXPECT_EQ(views, 2);
    // The first release sorts column 4 ascending as a new column, and the second reverses it to
    // descending.
    EXPECT_EQ(grid().sortColumn(), 4);
    EXPECT_EQ(grid().sortOrder(), Qt::DescendingOrder);
}

TEST_F(WindowTest, ResizingWidensColumnsNarrowerThanTwelve)
{
    open();
    header().resizeSection(5, 4);
    header().resizeSection(6, 12);
    // The narrow width holds until the form is resized, so the widening to 12 happens in the
    // resize handling.
    EXPECT_EQ(grid().colWidth(5), 4);
    form->resize(800, 400);
    EXPECT_EQ(grid().colWidth(5), 12);
    EXPECT_EQ(header().sectionSize(5), 12);
    // A column exactly 12 wide is left as it is.
    EXPECT_EQ(grid().colWidth(6), 12);
}

TEST_F(WindowTest, KeysOpenAndCloseTheCellEditor)
{
    struct Case {
        Qt::Key key;
        std::string typed; // the editor's text once open, and the cell's afterwards
    };
    // Cell (4, 3) is the INFO: cell of c.txt, which holds "three". Each key gives a different
    // editor text, and Enter then stores that text in the cell.
    const std::vector<Case> cases = {
        {Qt::Key_X, "x"},          // a character replaces the text
        {Qt::Key_Backspace, ""},   // a backspace clears it
        {Qt::Key_Return, "three"}, // Enter opens it as it is
    };
    for (const Case& c : cases) {
        // Each case needs a fresh form, because the previous case changed the cell. The
        // form.reset() at the end of the loop lets open() start again.
        open();
        ASSERT_TRUE(grid().selectCell(4, 3));
        QTest::keyClick(&grid(), c.key);
        QLineEdit* editor = openEditor();
        ASSERT_NE(editor, nullptr) << c.typed;
        EXPECT_EQ(editor->text().toStdString(), c.typed);
        // Enter closes it and keeps the text.
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(openEditor(), nullptr) << c.typed;
        EXPECT_EQ(grid().cell(4, 3), c.typed);
        form.reset();
    }
}

TEST_F(WindowTest, ClickOnTheCurrentCellOpensItsEditor)
{
    open();
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellPoint(4, 2));
    EXPECT_EQ(grid().row(), 2);
    // Waiting longer than the double-click interval keeps the second click from counting as a
    // double click. The first click only makes the cell current.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_EQ(openEditor(), nullptr);
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellPoint(4, 2));
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    ASSERT_NE(openEditor(), nullptr);
    // Row 2 at this point is a.txt, whose INFO: text is "one".
    EXPECT_EQ(openEditor()->text().toStdString(), "one");
}

// Columns 4 and up are CUSTOMER:, INFO: and PART: in the tests below.
TEST_F(WindowTest, DraggingAHeaderTitleMovesTheColumnWithItsData)
{
    open();
    ASSERT_EQ(rows().front(), "|Status|FILE:|LEN:|INFO:|CUSTOMER:|PART:");
    const int partWidth = grid().colWidth(6);
    // Sorting by PART: first lets the check at the end see that the sort column moves with its
    // column.
    grid().sortBy(6, Qt::AscendingOrder);
    // The drop point is in the left fifth of title 4, so PART: lands in front of INFO: at column
    // 4.
    dragTitle(title(6), title(4, 0.2));
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|PART:|INFO:|CUSTOMER:",
                            "1|--|a.txt|1|P1|one|alpha",
                            "2|--|b.txt|22|P2|two|Beta",
                            "3|--|c.txt|333|P3|three|Gamma"}));
    // The width travels with the column as well as its data.
    EXPECT_EQ(grid().colWidth(4), partWidth);
    // The saved order of the header lines changed: leaving must ask.
    EXPECT_FALSE(form->saved);
    EXPECT_TRUE(form->Save1->isEnabled());
    // The arrow went with its column; the view shows the data's order.
    EXPECT_EQ(grid().sortColumn(), 4);
    // The move reorders the data itself, not only the view, so every logical section stays at its
    // own visual position.
    EXPECT_TRUE(viewInDataOrder());
    EXPECT_EQ(header().model()->headerData(4, Qt::Horizontal).toString().toStdString(), "PART:");
}

TEST_F(WindowTest, LeadingColumnsCannotMoveNorBeOvertaken)
{
    // Columns 0 to 3 (row number, Status, FILE: and LEN:) are fixed. No column may move into them,
    // and none of them may move among the header columns.
    open();
    const Rows before = rows();
    ASSERT_TRUE(form->saved);
    dragTitle(title(2), title(5, 0.8));   // FILE: among the headers
    dragTitle(title(5), title(1, 0.2));   // a header in front of Status
    dragTitle(title(4), title(3, 0.2));   // a header in front of LEN:
    // A section move that does not come from the mouse is undone as well, so the data and the view
    // keep the same order.
    header().moveSection(6, 0);          // a move that comes from elsewhere
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(form->saved);
    EXPECT_TRUE(viewInDataOrder());
    struct Move {
        int from, to;
        bool moves;
    };
    // moveColumn reports whether it moved anything. Only 6 to 5, which lies inside the header
    // columns, succeeds, swapping PART: and CUSTOMER:.
    for (const Move& m : std::vector<Move>{{2, 5, false}, {5, 1, false}, {0, 6, false}, {4, 3, false}, {6, 5, true}}) {
        EXPECT_EQ(grid().moveColumn(m.from, m.to), m.moves) << m.from << " to " << m.to;
    }
    EXPECT_EQ(rows().front(), "|Status|FILE:|LEN:|INFO:|PART:|CUSTOMER:");
}

TEST_F(WindowTest, MovedRowsKeepTheirRecordsAndAreRenumbered)
{
    open();
    // The rows start as b, a, c. Moving row 1 to row 3 gives a, c, b.
    grid().moveRow(1, 3);
    EXPECT_EQ(column(TForm1::kFileCol), "a.txt,c.txt,b.txt");
    EXPECT_EQ(column(0), "1,2,3");
    // The record stays attached to its row through the move: row 3 now holds b.txt's entry.
    EXPECT_EQ(grid().object(3)->filename, "b.txt");
}

} // namespace
