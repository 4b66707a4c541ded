/*
 * Tests the column commands New, Rename and Delete Header, editing a cell, and how header columns
 * become written header lines. The form is mostly opened on the two-entry packet kTwo. Name
 * dialogs are scripted with nameDialog, which checks the text shown in the combo, types a name and
 * returns a result. Confirmations and messages are queued on ui in the order the form shows them.
 * Columns 0 to 3 hold the row number, Status, FILE: and LEN:, and header columns start at 4.
 */
#include "Unit2.h"
#include "editor_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

using Rows = std::vector<std::string>;

// Shown for every rejected name, after which the form opens the dialog again.
const QString kRejected = QStringLiteral("Headername is too short or allready used before\nPlease correct");

QString deleteQuestion(const QString& title)
{
    // The column title sits on its own line between the question and the warning.
    return QStringLiteral("Are you shure to delete the header\n") + title +
           QStringLiteral("\nAll info in this coloum would be lost");
}

// A step of the header-name dialog: checks what the box shows when it opens,
// types the text and ends the dialog with the given result.
ScriptedUi::DialogAction nameDialog(const QString& shown, const QString& typed, int result = TForm2::kOk)
{
    // Captures by value because the action runs later, when the form opens the dialog.
    return [shown, typed, result](QDialog& dialog) {
        auto* box = dialog.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
        EXPECT_NE(box, nullptr);
        // Without the box there is nothing to type into; the step ends at once and the failed
        // EXPECT_NE reports the fault.
        if (box == nullptr) {
            return 0;
        }
        EXPECT_EQ(box->currentText().toStdString(), shown.toStdString());
        box->setCurrentText(typed);
        return result;
    };
}

// Both entries have INFO:, but only the first has CUSTOMER:, so b.bin's CUSTOMER: cell is empty.
const std::vector<EntrySpec> kTwo = {
    {"a.txt", "hello", {{"INFO:", "first"}, {"CUSTOMER:", "ACME"}}},
    {"b.bin", "abc", {{"INFO:", "second"}}},
};

// Header columns appear in the order their names are first met in the packet.
const Rows kTwoRows = {"|Status|FILE:|LEN:|INFO:|CUSTOMER:",
                       "1|--|a.txt|5|first|ACME",
                       "2|--|b.bin|3|second|"};

class HeaderTest : public EditorTest {
protected:
    // Opens the two-entry packet with INFO: and CUSTOMER: columns; the
    // document is then saved and Save is disabled.
    void openTwo()
    {
        start({QString::fromStdString(dir.write("two.lbx", packetBytes(kTwo)))});
        ASSERT_EQ(rows(), kTwoRows);
        ASSERT_TRUE(form->saved);
    }

    void expectUnsaved()
    {
        EXPECT_FALSE(form->saved);
        EXPECT_TRUE(form->Save1->isEnabled());
        EXPECT_TRUE(form->ToolButton5->isEnabled());
    }

    void expectUntouched()
    {
        EXPECT_EQ(rows(), kTwoRows);
        EXPECT_TRUE(form->saved);
        EXPECT_FALSE(form->Save1->isEnabled());
    }

    // Every entry row still carries its record in column 0.
    void expectRecordsInPlace(const std::vector<std::string>& filenames)
    {
        // The row count is the number of entries plus the title row.
        ASSERT_EQ(form->StringGrid1->rowCount(), static_cast<int>(filenames.size()) + 1);
        for (int r = 1; r <= static_cast<int>(filenames.size()); ++r) {
            const TPack* entry = form->StringGrid1->object(r);
            ASSERT_NE(entry, nullptr) << r;
            EXPECT_EQ(entry->filename, filenames[static_cast<std::size_t>(r - 1)]);
        }
    }
};

// What the user confirms in the dialog, and the titles that follow. Adds
// happen at column 4 (INFO:), renames on column 5 (CUSTOMER:). A rejected
// name shows the message and the dialog again, still holding the typed text;
// the user then cancels and nothing has changed.
TEST_F(HeaderTest, NamesAreNormalisedAndMustBeNew)
{
    struct Case {
        const char* typed;
        bool rename;
        const char* titles; // nullptr: rejected
    };
    // A name is upper-cased, everything except ASCII letters, digits and underscores is dropped,
    // and a colon is added: "Part-No 1" gives PARTNO1:, and "Müller" gives MLLER:. A name that
    // ends up empty is rejected, and so is one already used by FILE:, LEN: or any header,
    // including the renamed column's own title. "Status" passes because it is not a header name.
    const Case cases[] = {
        {"Part-No 1", false, "|Status|FILE:|LEN:|PARTNO1:|INFO:|CUSTOMER:"},
        {"Müller", false, "|Status|FILE:|LEN:|MLLER:|INFO:|CUSTOMER:"},
        {"a_b:c9", false, "|Status|FILE:|LEN:|A_BC9:|INFO:|CUSTOMER:"},
        {"Status", false, "|Status|FILE:|LEN:|STATUS:|INFO:|CUSTOMER:"},
        {"    ", false, nullptr},
        {"-.,;: ", false, nullptr},
        {"", false, nullptr},
        {"Info", false, nullptr},
        {"FILE", false, nullptr},
        {"len", false, nullptr},
        {"customer x", true, "|Status|FILE:|LEN:|INFO:|CUSTOMERX:"},
        {"CUSTOMER:", true, nullptr},
        {"Info", true, nullptr},
        {"äöü", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.rename ? " (rename)" : " (add)"));
        form.reset();
        openTwo();
        // Rename acts on CUSTOMER: in column 5; Add acts at INFO: in column 4.
        ASSERT_TRUE(form->StringGrid1->selectCell(c.rename ? 5 : 4, 1));
        // Rename opens the box showing the current title; Add opens it empty.
        const QString shown = c.rename ? QStringLiteral("CUSTOMER:") : QString();
        const QString typed = QString::fromUtf8(c.typed);
        ui.expectDialog(nameDialog(shown, typed));
        if (c.titles == nullptr) {
            // The second dialog shows the rejected text and is cancelled.
            ui.expectMessage(kRejected).expectDialog(nameDialog(typed, typed, TForm2::kCancel));
        }
        (c.rename ? form->RenameHeader1 : form->NewHeader1)->trigger();
        EXPECT_TRUE(ui.done());
        if (c.titles == nullptr) {
            expectUntouched();
        } else {
            EXPECT_EQ(rows().front(), c.titles);
            expectUnsaved();
        }
    }
}

TEST_F(HeaderTest, CorrectedNameAfterARejectionIsTaken)
{
    openTwo();
    // With column 5 current, the new column goes between INFO: and CUSTOMER:.
    ASSERT_TRUE(form->StringGrid1->selectCell(5, 1));
    ui.expectDialog(nameDialog(QString(), QStringLiteral("info")))
        .expectMessage(kRejected)
        .expectDialog(nameDialog(QStringLiteral("info"), QStringLiteral("info 2")));
    form->NewHeader1->trigger();
    EXPECT_EQ(rows().front(), "|Status|FILE:|LEN:|INFO:|INFO2:|CUSTOMER:");
}

TEST_F(HeaderTest, AddInsertsAnEmptyColumnAtTheCurrentOne)
{
    struct Case {
        int current; // 0: no cell selected yet
        Rows expected;
    };
    const Case cases[] = {
        {4, {"|Status|FILE:|LEN:|NEW:|INFO:|CUSTOMER:", "1|--|a.txt|5||first|ACME", "2|--|b.bin|3||second|"}},
        {5, {"|Status|FILE:|LEN:|INFO:|NEW:|CUSTOMER:", "1|--|a.txt|5|first||ACME", "2|--|b.bin|3|second||"}},
        {0, {"|Status|FILE:|LEN:|INFO:|CUSTOMER:|NEW:", "1|--|a.txt|5|first|ACME|", "2|--|b.bin|3|second||"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        form.reset();
        openTwo();
        // Case 0 leaves no cell selected, so the new column is appended after the last one.
        if (c.current != 0) {
            ASSERT_TRUE(form->StringGrid1->selectCell(c.current, 2));
        }
        ui.expectDialog(nameDialog(QString(), QStringLiteral("new")));
        form->NewHeader1->trigger();
        EXPECT_EQ(rows(), c.expected);
        expectRecordsInPlace({"a.txt", "b.bin"});
        expectUnsaved();
        // The current cell keeps its column, now the new one.
        EXPECT_EQ(form->StringGrid1->col(), c.current);
    }
}

TEST_F(HeaderTest, DeleteRemovesTheCurrentColumnWithItsValues)
{
    openTwo();
    ASSERT_TRUE(form->StringGrid1->selectCell(4, 1));
    ui.expectConfirm(deleteQuestion(QStringLiteral("INFO:")), false, EditorUi::Answer::Yes);
    form->DeleteHeader1->trigger();
    // CUSTOMER: moves into column 4 and keeps its values.
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|CUSTOMER:", "1|--|a.txt|5|ACME", "2|--|b.bin|3|"}));
    expectRecordsInPlace({"a.txt", "b.bin"});
    expectUnsaved();
}

TEST_F(HeaderTest, CancelAndNoChangeNothing)
{
    openTwo();
    ASSERT_TRUE(form->StringGrid1->selectCell(4, 1));
    ui.expectDialog(nameDialog(QString(), QStringLiteral("Release"), TForm2::kCancel))
        .expectDialog(nameDialog(QStringLiteral("INFO:"), QStringLiteral("Carline"), QDialog::Rejected))
        .expectConfirm(deleteQuestion(QStringLiteral("INFO:")), false, EditorUi::Answer::No);
    form->NewHeader1->trigger();
    form->RenameHeader1->trigger();
    form->DeleteHeader1->trigger();
    EXPECT_TRUE(ui.done());
    expectUntouched();
}

// Columns 0 to 3 are never the target of a column command: with no cell
// selected yet, or with the current cell pushed into column 3 by deleting the
// last header column, Rename and Delete ask nothing and change nothing, and
// Add appends at the end. Deleted values never come back.
TEST_F(HeaderTest, WithoutAHeaderColumnCurrentOnlyAddWorks)
{
    openTwo();
    // No cell is selected yet, so neither command shows a dialog or changes anything.
    form->RenameHeader1->trigger();
    form->DeleteHeader1->trigger();
    expectUntouched();

    ASSERT_TRUE(form->StringGrid1->selectCell(5, 1));
    ui.expectConfirm(deleteQuestion(QStringLiteral("CUSTOMER:")), false, EditorUi::Answer::Yes)
        .expectConfirm(deleteQuestion(QStringLiteral("INFO:")), false, EditorUi::Answer::Yes);
    // The first Delete removes CUSTOMER: in column 5 and moves the current cell onto INFO:; the
    // second removes INFO: and leaves the current column below 4.
    form->DeleteHeader1->trigger();
    form->DeleteHeader1->trigger();
    const Rows bare = {"|Status|FILE:|LEN:", "1|--|a.txt|5", "2|--|b.bin|3"};
    EXPECT_EQ(rows(), bare);
    EXPECT_LT(form->StringGrid1->col(), TForm1::kFirstHeaderCol);

    // saved is set so the next checks show that commands without a target do not make the document
    // unsaved.
    form->saved = true;
    form->RenameHeader1->trigger();
    form->DeleteHeader1->trigger();
    EXPECT_EQ(rows(), bare);
    EXPECT_TRUE(form->saved);

    // With the current column below 4, Add appends after LEN:.
    ui.expectDialog(nameDialog(QString(), QStringLiteral("Info")));
    form->NewHeader1->trigger();
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|INFO:", "1|--|a.txt|5|", "2|--|b.bin|3|"}));
    expectRecordsInPlace({"a.txt", "b.bin"});
    expectUnsaved();
}

TEST_F(HeaderTest, DeletedValuesNeverReappear)
{
    start({QString::fromStdString(dir.write("one.lbx", packetBytes({{"a.txt", "x", {{"INFO:", "old"}}}})))});
    ASSERT_TRUE(form->StringGrid1->selectCell(4, 1));
    ui.expectConfirm(deleteQuestion(QStringLiteral("INFO:")), false, EditorUi::Answer::Yes);
    form->DeleteHeader1->trigger();
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:", "1|--|a.txt|1"}));

    // A packet loaded next fills new columns from its own values only.
    std::string other = dir.write("other.lbx", packetBytes({{"b.txt", "", {{"PART:", "p"}}}, {"c.txt", "", {}}}));
    ui.expectOpen(choose(QStringLiteral("Import LBX-File"), {QString::fromStdString(other)}));
    // Import appends b.txt and c.txt below a.txt. The PART: column is new, and a.txt's cell in it
    // stays empty rather than showing the deleted INFO: value.
    form->Import1Click();
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|PART:", "1|--|a.txt|1|", "2|--|b.txt|0|p", "3|--|c.txt|0|"}));
}

TEST_F(HeaderTest, AddingAfterDeletingTheOnlyHeaderColumnStartsEmpty)
{
    start({QString::fromStdString(dir.write("one.lbx", packetBytes({{"a.txt", "x", {{"INFO:", "old"}}}})))});
    ASSERT_TRUE(form->StringGrid1->selectCell(4, 1));
    ui.expectConfirm(deleteQuestion(QStringLiteral("INFO:")), false, EditorUi::Answer::Yes)
        .expectDialog(nameDialog(QString(), QStringLiteral("Customer")));
    form->DeleteHeader1->trigger();
    form->NewHeader1->trigger();
    // The new column replaces the deleted one at the end, and its cell for a.txt is empty rather
    // than "old".
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|CUSTOMER:", "1|--|a.txt|1|"}));
}

TEST_F(HeaderTest, RenameKeepsTheValues)
{
    openTwo();
    // Renaming works from any row of the column; here row 2 is current.
    ASSERT_TRUE(form->StringGrid1->selectCell(4, 2));
    ui.expectDialog(nameDialog(QStringLiteral("INFO:"), QStringLiteral("Info_Text")));
    form->RenameHeader1->trigger();
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|INFO_TEXT:|CUSTOMER:", "1|--|a.txt|5|first|ACME",
                            "2|--|b.bin|3|second|"}));
    expectUnsaved();
}

// Typing into a header cell of an opened packet must make Save available and
// leaving ask first; confirming the editor without a change does not.
TEST_F(HeaderTest, FinishedCellEditMakesTheDocumentUnsaved)
{
    struct Case {
        const char* typed;
        const char* stored;
        bool changed;
    };
    // Retyping the same text changes nothing, and a line break in the text is stored as a space.
    const Case cases[] = {
        {"first", "first", false},
        {"changed", "changed", true},
        {"two\nlines", "two lines", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        form.reset();
        openTwo();
        TSortGrid& grid = *form->StringGrid1;
        ASSERT_TRUE(grid.selectCell(4, 1));
        // Model row 0 is grid row 1, because grid row 0 holds the titles.
        const QModelIndex index = grid.model()->index(0, 4);
        grid.edit(index);
        auto* editor = grid.viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits through a queued call
        EXPECT_EQ(grid.cell(4, 1), c.stored);
        // The document becomes unsaved only when the stored text differs from before.
        EXPECT_EQ(form->saved, !c.changed);
        EXPECT_EQ(form->Save1->isEnabled(), c.changed);
    }
}

TEST_F(HeaderTest, WrittenHeaderLinesFollowTheColumns)
{
    openTwo();
    TSortGrid& grid = *form->StringGrid1;
    ASSERT_TRUE(grid.selectCell(5, 1));
    // CUSTOMER: becomes CLIENT:, then RELEASE: is added at column 4, which moves INFO: to column 5
    // and CLIENT: to column 6.
    ui.expectDialog(nameDialog(QStringLiteral("CUSTOMER:"), QStringLiteral("Client")))
        .expectDialog(nameDialog(QString(), QStringLiteral("Release")));
    form->RenameHeader1->trigger();
    ASSERT_TRUE(grid.selectCell(4, 1));
    form->NewHeader1->trigger();
    QAbstractItemModel* model = grid.model();
    // Writing through the model skips the cell editor.
    EXPECT_TRUE(model->setData(model->index(0, 4), QStringLiteral("  R1 "), Qt::EditRole));
    // The line break becomes a space, so the value stays on one line and does not form a LEN: line
    // of its own.
    EXPECT_TRUE(model->setData(model->index(1, 6), QStringLiteral("Initech\nLEN:9"), Qt::EditRole));
    // A blank value is left out, so b.bin gets no INFO: line.
    EXPECT_TRUE(model->setData(model->index(1, 5), QStringLiteral(" "), Qt::EditRole));

    // The file is written as out.lbx. Header lines follow the column order and leave out the empty
    // cells, such as a.txt's RELEASE value " R1 ", which is written trimmed.
    ASSERT_TRUE(form->Savefile(dir.file("out"), false));
    EXPECT_EQ(readBytes(dir.file("out.lbx")),
              "LBXID:1.0\r\nFILE:a.txt\r\nLEN:5\r\nRELEASE:R1\r\nINFO:first\r\nCLIENT:ACME\r\n\r\nhello"
              "LBXID:1.0\r\nFILE:b.bin\r\nLEN:3\r\nCLIENT:Initech LEN:9\r\n\r\nabc");
}

} // namespace
