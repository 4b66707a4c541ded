// Bringing packets into the document: Loadfile with its column rule, and Import.
#include "Unit1.h"

#include "packet_walk.h"
#include "streams.h"
#include "text_codec.h"
#include "viewing.h"

#include <sys/stat.h>

namespace {

const QString kCouldntOpen = QStringLiteral("Couldn't open file");

} // namespace

bool TForm1::Loadfile(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        ui_.error(kCouldntOpen);
        return false;
    }
    InStream in;
    if (!in.open(path)) {
        ui_.error(kCouldntOpen);
        return false;
    }
    PacketWalker walker(in, KeyCase::Upper);
    // A stream that cannot be walked gets a message only on a read failure; otherwise the caller
    // reports the unknown format.
    if (!walker.start(0)) {
        if (in.failed()) {
            ui_.error(kCouldntOpen);
        }
        return false;
    }

    TSortGrid::Batch batch(*StringGrid1);
    // An empty document (no record on row 1) fills from row 1; otherwise entries are appended
    // below the last row.
    int target = StringGrid1->object(1) == nullptr ? 1 : StringGrid1->rowCount();
    while (walker.hasEntry()) {
        if (StringGrid1->rowCount() <= target) {
            StringGrid1->setRowCount(target + 1);
        }
        auto record = std::make_unique<TPack>();
        record->sourcefile = path;
        // The reference stays valid after the move, because the grid keeps the record on the heap
        // through its unique_ptr.
        TPack& entry = *record;
        StringGrid1->setObject(target, std::move(record));
        walker.readEntry(entry, [&](const std::string& key, const std::string& value) {
            setheader(target, key, value);
        });
        ++target;
    }
    // Entries read before the failure remain in the grid.
    if (in.failed()) {
        ui_.error(kCouldntOpen);
        return false;
    }
    return true;
}

void TForm1::setheader(int row, const std::string& key, const std::string& value)
{
    int column = -1;
    // The search starts at the file-name column, so the status column is never reused. The first
    // column titled with the key, or untitled, wins; when there is none, one column is appended.
    for (int c = kFileCol; c < StringGrid1->colCount(); ++c) {
        const std::string& title = StringGrid1->cell(c, 0);
        if (title == key || title.empty()) {
            column = c;
            break;
        }
    }
    if (column < 0) {
        column = StringGrid1->colCount();
        StringGrid1->setColCount(column + 1);
    }
    // The title is also written on a match, which names a claimed empty column.
    StringGrid1->setCell(column, 0, key);
    StringGrid1->setCell(column, row, value);
}

void TForm1::Import1Click()
{
    OpenDialog1.title = QStringLiteral("Import LBX-File");
    OpenDialog1.filter = QStringLiteral("Lumbrix- Files|*.LBX");
    OpenDialog1.initialDir = pathText(directoryPart(packetfile));
    OpenDialog1.multiSelect = true;
    OpenDialog1.mustExist = true;
    if (ui_.executeOpen(OpenDialog1)) {
        for (const QString& file : OpenDialog1.files) {
            // Set before each load, so a failed import still leaves the document unsaved.
            saved = false;
            if (!Loadfile(pathBytes(file))) {
                ui_.error(QStringLiteral("Unknown File Format:\n") + file + QStringLiteral("\nNo LBX- File!"));
            }
        }
        UpdateScreen();
        setbuttons();
    }
    // The shared dialog goes back to single selection for the other open commands.
    OpenDialog1.multiSelect = false;
    OpenDialog1.mustExist = true;
}
