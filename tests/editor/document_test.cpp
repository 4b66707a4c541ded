/*
 * Exercises the editor window's document handling through the EditorTest fixture. start() builds
 * the form, optionally opening packet files made by dir.write and packetBytes, and rows() and
 * caption() read back the grid and the window title. The tests cover the empty document, the Make
 * SFX action, column and row sizing, clearing, the status column, which actions are enabled, which
 * cells can be selected, the status bar, and the conversion between stored bytes and shown text.
 */
#include "editor_fixture.h"

#include <QLabel>

namespace {

using Rows = std::vector<std::string>;

TEST_F(EditorTest, StartsWithTheEmptyDocument)
{
    start();
    // rows() shows each grid row with its cells joined by '|'. Row 0 holds the column titles, with
    // column 0 untitled, and the one data row holds only its number.
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|INFO:", "1||||"}));
    EXPECT_EQ(caption(), "Lumbrix V0.3 beta 1 - Unnamed");
    EXPECT_TRUE(form->saved);
    EXPECT_TRUE(form->packetfile.empty());
    EXPECT_EQ(form->StringGrid1->row(), 1);
    EXPECT_EQ(form->StringGrid1->col(), 0);
    // Every action needing an entry or unsaved changes starts disabled, on the menu and on the
    // matching tool buttons alike.
    for (QAction* a : {form->Save1, form->SaveAs1, form->Extract1, form->View1, form->Delete1}) {
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    }
    for (QToolButton* b : {form->ToolButton5, form->ToolButton6, form->ToolButton3, form->ToolButton8, form->ToolButton7}) {
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }
    EXPECT_EQ(form->StatusBar1[0]->text().toStdString(), "Size");
    EXPECT_EQ(form->StatusBar1[1]->text().toStdString(), "File");
}

TEST_F(EditorTest, MakeSfxFollowsTheSelfExtractorBesideTheProgram)
{
    start();
    EXPECT_FALSE(form->MakeSfx1->isEnabled());
    // The form looks for lbxsfx.dat only when it is built, so it is destroyed and started again
    // once the file exists.
    dir.write("lbxsfx.dat", "stub");
    form.reset();
    start();
    EXPECT_TRUE(form->MakeSfx1->isEnabled());
}

TEST_F(EditorTest, OptgridFitsColumnsAndRows)
{
    start();
    const TSortGrid& g = *form->StringGrid1;
    // Row height is the height of "Ljg" plus 4; a column is its title's width plus 8.
    EXPECT_EQ(g.rowHeight(), g.textHeight(QStringLiteral("Ljg")) + 4);
    EXPECT_EQ(g.colWidth(2), g.textWidth("FILE:") + 8);
    // Column 0 is sized by the texts it held before this fit (its title is
    // empty and its number came only now): 5 + 8.
    EXPECT_EQ(g.colWidth(0), 13);
}

TEST_F(EditorTest, ClearpackEmptiesEverythingAndLeavesColumnFourUnnamed)
{
    // Two entries with different extra keys give the grid more header columns than the empty
    // document has.
    std::string packet = dir.write("p.lbx", packetBytes({{"a", "1", {{"INFO:", "x"}, {"CUSTOMER:", "c"}}},
                                                         {"b", "22", {{"PART:", "p"}}}}));
    start({QString::fromStdString(packet)});
    ASSERT_EQ(form->StringGrid1->rowCount(), 3);
    form->clearpack();
    // Clearing also drops the INFO: title of column 4, and only the one empty numbered row
    // remains.
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|", "1||||"}));
    EXPECT_EQ(form->StringGrid1->object(1), nullptr);
    EXPECT_EQ(caption(), "Lumbrix V0.3 beta 1 - Unnamed");
    EXPECT_TRUE(form->saved);
    EXPECT_TRUE(form->packetfile.empty());

    // A larger document next shows nothing of the earlier one.
    form->StringGrid1->setRowCount(4);
    form->StringGrid1->setColCount(7);
    for (int r = 1; r < 4; ++r) {
        for (int c = 1; c < 7; ++c) {
            EXPECT_EQ(form->StringGrid1->cell(c, r), "") << c << "," << r;
        }
    }
}

TEST_F(EditorTest, UpdateScreenWritesStatusesAndCaption)
{
    std::string packet = dir.write("x.lbx", packetBytes({{"a", "1", {}}, {"b", "", {}}}));
    start({QString::fromStdString(packet)});
    EXPECT_EQ(caption(), "Lumbrix V0.3 beta 1 - x.lbx");
    // The status cell has two letters: D for a deleted entry and E for offset 0 (an entry added
    // from disk, as a later test marks it), with '-' where either does not hold.
    form->StringGrid1->object(1)->deleted = true;
    form->StringGrid1->object(2)->offset = 0;
    form->UpdateScreen();
    EXPECT_EQ(form->StringGrid1->cell(1, 1), "D-");
    EXPECT_EQ(form->StringGrid1->cell(1, 2), "-E");
    form->StringGrid1->object(2)->deleted = true;
    form->UpdateScreen();
    EXPECT_EQ(form->StringGrid1->cell(1, 2), "DE");
}

TEST_F(EditorTest, SetbuttonsFollowsTheCurrentEntry)
{
    std::string packet = dir.write("x.lbx", packetBytes({{"a", "1", {}}, {"b", "", {}}}));
    start({QString::fromStdString(packet)});
    // A freshly opened packet counts as saved, so Save is off while the other actions are on.
    EXPECT_FALSE(form->Save1->isEnabled());
    EXPECT_TRUE(form->SaveAs1->isEnabled());
    EXPECT_TRUE(form->Extract1->isEnabled());
    EXPECT_TRUE(form->View1->isEnabled());
    EXPECT_TRUE(form->Delete1->isEnabled());

    // Extract and View need data inside the packet, so an entry at offset 0 turns them off, while
    // Delete stays on.
    form->StringGrid1->object(1)->offset = 0;  // as if added from disk
    form->saved = false;
    form->setbuttons();
    EXPECT_TRUE(form->Save1->isEnabled());
    EXPECT_TRUE(form->ToolButton5->isEnabled());
    EXPECT_FALSE(form->Extract1->isEnabled());
    EXPECT_FALSE(form->ToolButton3->isEnabled());
    EXPECT_FALSE(form->View1->isEnabled());
    EXPECT_TRUE(form->Delete1->isEnabled());
}

TEST_F(EditorTest, OnlyHeaderValuesCanBecomeCurrent)
{
    std::string packet = dir.write("x.lbx", packetBytes({{"a", "1", {{"INFO:", "i"}}}}));
    start({QString::fromStdString(packet)});
    TSortGrid& g = *form->StringGrid1;
    // Columns 0 to 3 and the title row cannot be selected; only the header value columns from 4 on
    // can.
    for (int c = 0; c < 4; ++c) {
        EXPECT_FALSE(g.selectCell(c, 1)) << c;
    }
    EXPECT_FALSE(g.selectCell(4, 0));
    EXPECT_TRUE(g.selectCell(4, 1));
    EXPECT_EQ(g.col(), 4);
    EXPECT_EQ(g.row(), 1);
}

TEST_F(EditorTest, StatusBarShowsTheCurrentEntry)
{
    std::string packet = dir.write("x.lbx", packetBytes({{"dir/a.txt", "1234", {}}}));
    start({QString::fromStdString(packet)});
    form->StringGrid1Click();
    // The first panel shows the entry's length in bytes, 4 for the data "1234".
    EXPECT_EQ(form->StatusBar1[0]->text().toStdString(), "Size: 4");
    EXPECT_EQ(form->StatusBar1[1]->text().toStdString(), "dir/a.txt");
    form->StringGrid1->object(1)->offset = 0;
    form->StringGrid1Click();
    // For an entry at offset 0, the second panel shows the full path the test wrote the packet to.
    EXPECT_EQ(form->StatusBar1[1]->text().toStdString(), packet);
    form->clearpack();
    form->StringGrid1Click();
    // With no entry left after clearing, the size panel is empty and the file panel asks for a
    // selection.
    EXPECT_EQ(form->StatusBar1[0]->text().toStdString(), "");
    EXPECT_EQ(form->StatusBar1[1]->text().toStdString(), "Select list entry");
}

TEST(TextCodec, ShowsUtf8AndFallsBackToWindows1252)
{
    // Text that is valid UTF-8 is shown as such; text that is not valid UTF-8 as a whole is read
    // byte by byte as Windows-1252.
    EXPECT_EQ(displayText("M\xc3\xbcller"), QString::fromUtf8("Müller"));
    EXPECT_EQ(displayText("M\xfcller \x80"), QString::fromUtf8("Müller €"));
    EXPECT_EQ(displayText("\xc3"), QString::fromUtf8("Ã"));
    EXPECT_EQ(displayText("\xed\xa0\x80"), QString::fromUtf8("í\u00a0€"));
    // Typed text is always stored as UTF-8.
    EXPECT_EQ(storedText(QString::fromUtf8("Müller")), "M\xc3\xbcller");
}

TEST_F(EditorTest, EditingKeepsUntouchedBytesAndStoresTypedTextAsUtf8)
{
    std::string packet = dir.write("x.lbx", packetBytes({{"a", "", {{"INFO:", "M\xfcller"}}}}));
    start({QString::fromStdString(packet)});
    TSortGrid& g = *form->StringGrid1;
    QAbstractItemModel* model = g.model();
    // Model row 0 is grid row 1, the first entry, since the title row is not part of the model.
    QModelIndex info = model->index(0, 4);
    EXPECT_EQ(model->data(info, Qt::DisplayRole).toString(), QString::fromUtf8("Müller"));
    // Confirming the editor without a change keeps the Windows-1252 bytes.
    EXPECT_FALSE(model->setData(info, QString::fromUtf8("Müller"), Qt::EditRole));
    EXPECT_EQ(g.cell(4, 1), "M\xfcller");
    // A real edit is stored as UTF-8, and each newline or carriage return becomes a blank, which
    // keeps the cell on one line.
    EXPECT_TRUE(model->setData(info, QString::fromUtf8("Mü\nller\r"), Qt::EditRole));
    EXPECT_EQ(g.cell(4, 1), "M\xc3\xbc ller ");
}

} // namespace
