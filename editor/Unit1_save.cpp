// Opening, saving and the self-extracting save, with the unsaved-changes
// prompt that guards New, Open, Exit and closing the window.
#include "Unit1.h"

#include "atomic_file.h"
#include "header_line.h"
#include "packet_writer.h"
#include "streams.h"
#include "text_codec.h"
#include "viewing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProgressBar>

namespace {

const QString kPacketFilter = QStringLiteral("Lumbrix- Files|*.LBX");
const QString kNotSaved = QStringLiteral("File not saved - Do you want to save it?");
const QString kUnnamedColumnValues =
    QStringLiteral("Values in the column without a header name cannot be saved.\nSave without them?");
constexpr const char* kSelfExtractor = "lbxsfx.dat";

// The file a save writes for the given name: its directory part (up to the
// last '/') and its base name cut before the last full stop, then ".exe" or
// ".lbx". A name without a full stop keeps its whole base name.
std::string saveTarget(const std::string& path, bool sfx)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t baseStart = slash == std::string::npos ? 0 : slash + 1;
    std::string base = path.substr(baseStart);
    const std::size_t dot = base.rfind('.');
    if (dot != std::string::npos) {
        base.erase(dot);
    }
    return path.substr(0, baseStart) + base + (sfx ? ".exe" : ".lbx");
}

// Copies the self-extractor program whole to the start of the output.
bool copySelfExtractor(const std::string& stubPath, OutStream& out, std::string& reason)
{
    InStream stub;
    if (!stub.open(stubPath)) {
        reason = stubPath + ": " + stub.error();
        return false;
    }
    if (!copyBytes(stub, stub.size(), out)) {
        if (out.failed()) {
            reason = out.error();
        } else {
            reason = stubPath + ": " + (stub.failed() ? stub.error() : std::string("changed while it was read"));
        }
        return false;
    }
    return true;
}

// Wait cursor and progress bar for the length of a save; both are put back
// however the save ends.
class SaveProgress {
public:
    SaveProgress(QProgressBar& bar, int maximum) : bar_(bar)
    {
        bar_.setMaximum(maximum);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~SaveProgress()
    {
        bar_.setValue(0);
        QApplication::restoreOverrideCursor();
    }
    SaveProgress(const SaveProgress&) = delete;
    SaveProgress& operator=(const SaveProgress&) = delete;

    void step(int value) { bar_.setValue(value); }

private:
    QProgressBar& bar_;
};

} // namespace

bool TForm1::writeDocument(const std::string& target, bool sfx, std::string& reason)
{
    // The target keeps its content until the new one is complete on disk;
    // every way out before commit() removes the temporary file.
    AtomicFile file;
    if (!file.begin(target, "ht")) {
        reason = file.error();
        return false;
    }
    if (sfx && !copySelfExtractor(joinPath(pathBytes(programDir_), kSelfExtractor), file.out(), reason)) {
        return false;
    }
    SaveProgress progress(*ProgressBar1, StringGrid1->rowCount());
    HeaderLines headers;
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        progress.step(r);
        const TPack* entry = StringGrid1->object(r);
        if (entry == nullptr || entry->deleted) {
            continue;
        }
        // Every header column, in its current position. The writer leaves out
        // blank cells and the cells of a column without a proper title.
        headers.clear();
        for (int c = kFirstHeaderCol; c < StringGrid1->colCount(); ++c) {
            headers.emplace_back(StringGrid1->cell(c, 0), StringGrid1->cell(c, r));
        }
        if (!writeEntry(file.out(), *entry, headers, reason)) {
            return false;
        }
    }
    if (!file.commit(sfx ? AtomicFile::Kind::Program : AtomicFile::Kind::Document)) {
        reason = file.error();
        return false;
    }
    return true;
}

bool TForm1::hasValuesWithoutKey() const
{
    for (int c = kFirstHeaderCol; c < StringGrid1->colCount(); ++c) {
        if (isWritableKey(StringGrid1->cell(c, 0))) {
            continue;
        }
        for (int r = 1; r < StringGrid1->rowCount(); ++r) {
            const TPack* entry = StringGrid1->object(r);
            if (entry != nullptr && !entry->deleted && !trimControls(StringGrid1->cell(c, r)).empty()) {
                return true;
            }
        }
    }
    return false;
}

bool TForm1::Savefile(const std::string& path, bool sfx)
{
    // The writer must leave such values out (a line without a key would
    // corrupt the packet), and a packet save's reload then drops them: the
    // user decides before anything is lost.
    if (hasValuesWithoutKey() && ui_.confirm(kUnnamedColumnValues, false) != EditorUi::Answer::Yes) {
        return false;
    }
    const std::string target = saveTarget(path, sfx);
    std::string reason;
    // A packet save reloads the document from what it wrote; a self-extracting
    // save does not, so replacing a file that rows still read from would leave
    // them pointing at the wrong bytes.
    bool written = false;
    if (sfx && isDocumentSource(target)) {
        reason = "the document still reads entries from this file";
    } else {
        written = writeDocument(target, sfx, reason);
    }
    if (!written) {
        ui_.error(QStringLiteral("Couldn't save ") + pathText(target) + QStringLiteral(":\n") + pathText(reason));
        return false;
    }
    if (!sfx) {
        // From now on every row refers to the packet just written.
        saved = true;
        clearpack();
        Loadfile(target);
        packetfile = target;
        UpdateScreen();
    }
    return true;
}

bool TForm1::saveFromPrompt()
{
    if (!packetfile.empty()) {
        return Savefile(packetfile, false);
    }
    SaveDialog1.title = QStringLiteral("Save LBX-File");
    SaveDialog1.filter = kPacketFilter;
    if (!ui_.executeSave(SaveDialog1)) {
        return false;
    }
    return Savefile(pathBytes(SaveDialog1.fileName), false);
}

bool TForm1::oktoquit()
{
    if (!saved) {
        switch (ui_.confirm(kNotSaved, true)) {
        case EditorUi::Answer::Cancel:
            return false;
        case EditorUi::Answer::No:
            break;
        case EditorUi::Answer::Yes:
            // A save that was cancelled or failed keeps the document.
            if (!saveFromPrompt()) {
                return false;
            }
            break;
        }
    }
    clearpack();
    return true;
}

void TForm1::OpenFileClick()
{
    if (!oktoquit()) {
        return;
    }
    OpenDialog1.title = QStringLiteral("Open LBX-File");
    OpenDialog1.filter = kPacketFilter;
    OpenDialog1.initialDir = pathText(directoryPart(packetfile));
    OpenDialog1.multiSelect = false;
    if (ui_.executeOpen(OpenDialog1)) {
        const std::string path = pathBytes(OpenDialog1.fileName);
        if (Loadfile(path)) {
            packetfile = path;
            saved = true;
            UpdateScreen();
        } else {
            ui_.error(QStringLiteral("Unknown File Format: No LBX- File!"));
        }
    }
    setbuttons();
}

void TForm1::SaveFileClick()
{
    if (packetfile.empty()) {
        SaveDialog1.title = QStringLiteral("Save LBX-File");
        SaveDialog1.filter = kPacketFilter;
        if (!ui_.executeSave(SaveDialog1)) {
            return;
        }
        // The document takes the chosen name only once it is saved under it.
        Savefile(pathBytes(SaveDialog1.fileName), false);
    } else {
        Savefile(packetfile, false);
    }
    UpdateScreen();
    setbuttons();
}

void TForm1::SaveAsClick()
{
    SaveDialog1.initialDir = pathText(directoryPart(packetfile));
    SaveDialog1.fileName = pathText(packetfile);
    SaveDialog1.filter = kPacketFilter;
    SaveDialog1.title = QStringLiteral("Save Lumbrix- File");
    if (!ui_.executeSave(SaveDialog1)) {
        return;
    }
    Savefile(pathBytes(SaveDialog1.fileName), false);
    UpdateScreen();
    setbuttons();
}

void TForm1::MakeSfx1Click()
{
    SaveDialog1.initialDir = pathText(directoryPart(packetfile));
    SaveDialog1.fileName = pathText(packetfile);
    SaveDialog1.filter = QStringLiteral("Lumbrix- Exe|*.EXE");
    SaveDialog1.title = QStringLiteral("Generate self extracting LBX-File..");
    if (ui_.executeSave(SaveDialog1)) {
        Savefile(pathBytes(SaveDialog1.fileName), true);
    }
}

void TForm1::NewFileClick()
{
    oktoquit();
    setbuttons();
}

void TForm1::Exit1Click()
{
    if (!oktoquit()) {
        return;
    }
    // The document is empty and saved now, so the close does not ask again.
    close();
    QApplication::quit();
}

bool TForm1::FormCloseQuery() { return oktoquit(); }

void TForm1::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery()) {
        event->accept();
    } else {
        event->ignore();
    }
}
