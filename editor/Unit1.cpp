/*
 * Builds the main window and keeps its grid, window title and buttons in step with the document.
 * The constructor creates the components and header dialog, then FormCreate titles row 0 and opens
 * a packet when one is passed on the command line. clearpack empties the document back to one
 * blank entry row and five columns. UpdateScreen recomputes the status column and then calls
 * optgrid, which fits row height and column widths and renumbers column 0. setbuttons runs after
 * commands to enable actions from the current entry and the saved flag.
 */
#include "Unit1.h"
#include "Unit2.h"

#include "text_codec.h"
#include "viewing.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

TForm1::TForm1(EditorUi& ui, const QStringList& args, const QString& programDir, QWidget* parent)
    : QMainWindow(parent), ui_(ui), programDir_(programDir)
{
    setObjectName(QStringLiteral("Form1"));
    createComponents();
    Form2 = new TForm2(this);
    FormCreate(args);
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::FormCreate(const QStringList& args)
{
    saved = true;
    packetfile.clear();
    setWindowTitle(captionFor());
    StringGrid1->setCell(kStatusCol, 0, "Status");
    StringGrid1->setCell(kFileCol, 0, "FILE:");
    StringGrid1->setCell(kLenCol, 0, "LEN:");
    StringGrid1->setCell(kFirstHeaderCol, 0, "INFO:");
    tempfiles.clear();
    // Checked once: a self-extractor that appears later is not offered.
    MakeSfx1->setEnabled(QFileInfo(programDir_ + QStringLiteral("/lbxsfx.dat")).isFile());
    // Only a single argument is opened; with none or several the document starts unnamed.
    if (args.size() == 1) {
        const std::string path = pathBytes(args.first());
        if (Loadfile(path)) {
            packetfile = path;
            UpdateScreen();
            setbuttons();
        }
    }
    optgrid();
    setbuttons();
}

QString TForm1::captionFor() const
{
    if (packetfile.empty()) {
        return QString::fromUtf8(kCaptionPrefix) + QStringLiteral("Unnamed");
    }
    return QString::fromUtf8(kCaptionPrefix) + pathText(fileNamePart(packetfile));
}

void TForm1::clearpack()
{
    TSortGrid::Batch batch(*StringGrid1);
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        // Dropping the returned pointer frees each entry's record; setRowCount(2) below then
        // discards rows 2 and up.
        StringGrid1->takeObject(r);
    }
    for (int c = kStatusCol; c <= kFirstHeaderCol; ++c) {
        StringGrid1->setCell(c, 1, {});
    }
    // Column 4 survives the shrink with an empty title, so setheader can claim it for the first
    // new key of the next load.
    StringGrid1->setCell(kFirstHeaderCol, 0, {});
    StringGrid1->setRowCount(2);
    StringGrid1->setColCount(5);
    packetfile.clear();
    saved = true;
    setWindowTitle(captionFor());
}

void TForm1::numrows()
{
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        StringGrid1->setCell(0, r, std::to_string(r));
    }
}

void TForm1::optgrid()
{
    TSortGrid::Batch batch(*StringGrid1);
    // "Ljg" reaches both above and below the line, so the measured height fits any text; 4 pixels
    // are added as padding.
    const int h = StringGrid1->textHeight(QStringLiteral("Ljg"));
    StringGrid1->setRowHeights(h + 4);
    for (int c = 0; c < StringGrid1->colCount(); ++c) {
        // An empty column keeps a width of 13 pixels (5 plus 8).
        int w = 5;
        for (int r = 0; r < StringGrid1->rowCount(); ++r) {
            const std::string& text = StringGrid1->cell(c, r);
            if (!text.empty()) {
                w = std::max(w, StringGrid1->textWidth(text));
            }
        }
        StringGrid1->setColWidth(c, w + 8);
    }
    numrows();
}

void TForm1::UpdateScreen()
{
    setWindowTitle(captionFor());
    {
        TSortGrid::Batch batch(*StringGrid1);
        for (int r = 1; r < StringGrid1->rowCount(); ++r) {
            if (const TPack* p = StringGrid1->object(r)) {
                std::string status;
                status += p->deleted ? 'D' : '-';
                // Two characters: 'D' when marked deleted, 'E' when the offset is below 1. A
                // deleted entry at offset 0 shows "DE"; a kept one at offset 120 shows "--".
                status += p->offset < 1 ? 'E' : '-';
                StringGrid1->setCell(kStatusCol, r, status);
            }
        }
    }
    optgrid();
}

TPack* TForm1::currentEntry() const
{
    const int r = StringGrid1->row();
    // Row 0 holds the titles and never counts as an entry.
    return r >= 1 ? StringGrid1->object(r) : nullptr;
}

void TForm1::togglebutton(QAction* item, QToolButton* button, bool enabled)
{
    if (item != nullptr && item->isEnabled() != enabled) {
        item->setEnabled(enabled);
    }
    if (button != nullptr && button->isEnabled() != enabled) {
        button->setEnabled(enabled);
    }
}

void TForm1::setbuttons()
{
    const TPack* entry = currentEntry();
    const bool hasEntry = entry != nullptr;
    // Extract and View read the bytes at the entry's offset, so they need an offset above 0; Save
    // stays off until something changes.
    const bool inPacket = hasEntry && entry->offset > 0;
    togglebutton(Save1, ToolButton5, !saved);
    togglebutton(SaveAs1, ToolButton6, hasEntry);
    togglebutton(Extract1, ToolButton3, inPacket);
    togglebutton(View1, ToolButton8, inPacket);
    togglebutton(Delete1, ToolButton7, hasEntry);
}
