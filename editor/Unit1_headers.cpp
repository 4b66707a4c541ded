// Header columns: adding, renaming and deleting them through the header-name
// dialog, and marking the document changed when a header value is edited.
//
// The column commands act on the grid's current column. Before any cell was
// selected that is column 0, and after deletes it may be column 3: columns 0
// to 3 (row numbers with the records, status, file name, length) are never
// moved, renamed or removed, so there Add appends at the end and Rename and
// Delete do nothing.
#include "Unit1.h"
#include "Unit2.h"

#include "header_name.h"
#include "text_codec.h"

#include <QComboBox>

namespace {

const QString kNameRejected = QStringLiteral("Headername is too short or allready used before\nPlease correct");

} // namespace

bool TForm1::headername(std::string& name)
{
    Form2->ComboBox1->setCurrentText(displayText(name));
    for (;;) {
        if (ui_.execDialog(*Form2) != TForm2::kOk) {
            return false;
        }
        const std::string candidate = normaliseHeaderName(storedText(Form2->ComboBox1->currentText()));
        bool used = false;
        for (int c = kStatusCol; c < StringGrid1->colCount() && !used; ++c) {
            used = StringGrid1->cell(c, 0) == candidate;
        }
        if (candidate == ":" || used) {
            // The box keeps what the user typed, to be corrected.
            ui_.message(kNameRejected);
            continue;
        }
        const bool changed = candidate != name;
        name = candidate;
        return changed;
    }
}

void TForm1::Addheader(int ACol)
{
    std::string name;
    if (!headername(name)) {
        return;
    }
    saved = false;
    const int oldCount = StringGrid1->colCount();
    const int at = (ACol < kFirstHeaderCol || ACol > oldCount) ? oldCount : ACol;
    {
        TSortGrid::Batch batch(*StringGrid1);
        StringGrid1->setColCount(oldCount + 1);
        for (int r = 0; r < StringGrid1->rowCount(); ++r) {
            for (int c = oldCount; c > at; --c) {
                StringGrid1->setCell(c, r, StringGrid1->cell(c - 1, r));
            }
            StringGrid1->setCell(at, r, {});
        }
        StringGrid1->setCell(at, 0, name);
    }
    setbuttons();
    optgrid();
}

void TForm1::deleteheader(int ACol)
{
    const int oldCount = StringGrid1->colCount();
    if (ACol < kFirstHeaderCol || ACol >= oldCount) {
        return;
    }
    const QString question = QStringLiteral("Are you shure to delete the header\n") +
                             displayText(StringGrid1->cell(ACol, 0)) +
                             QStringLiteral("\nAll info in this coloum would be lost");
    if (ui_.confirm(question, false) != EditorUi::Answer::Yes) {
        return;
    }
    saved = false;
    {
        TSortGrid::Batch batch(*StringGrid1);
        for (int r = 0; r < StringGrid1->rowCount(); ++r) {
            for (int c = ACol; c < oldCount - 1; ++c) {
                StringGrid1->setCell(c, r, StringGrid1->cell(c + 1, r));
            }
        }
        // Shrinking discards the last column's cells, so a column added
        // later starts empty.
        StringGrid1->setColCount(oldCount - 1);
    }
    setbuttons();
    optgrid();
}

void TForm1::NewHeader1Click() { Addheader(StringGrid1->col()); }

void TForm1::RenameHeader1Click()
{
    const int c = StringGrid1->col();
    if (c < kFirstHeaderCol || c >= StringGrid1->colCount()) {
        return;
    }
    std::string name = StringGrid1->cell(c, 0);
    if (!headername(name)) {
        return;
    }
    StringGrid1->setCell(c, 0, name);
    saved = false;
    setbuttons();
    optgrid();
}

void TForm1::DeleteHeader1Click() { deleteheader(StringGrid1->col()); }

// Only a real change reaches here: values typed into an opened packet must
// not be lost without a question when the editor closes.
void TForm1::StringGrid1CellEdited(int, int)
{
    saved = false;
    setbuttons();
}
