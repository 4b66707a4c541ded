// The commands that work on single entries: Add, Delete, Extract and View,
// and the removal of the viewing copies when the window goes.
#include "Unit1.h"

#include "streams.h"
#include "text_codec.h"
#include "viewing.h"

#include <memory>
#include <set>
#include <sys/stat.h>

namespace {

const QString kCouldntCreate = QStringLiteral("Couldn't create output file");

// The FILE: line is one header line; a line break in the name would end it
// early and turn the rest of the name into header lines of its own.
bool hasLineBreak(const std::string& name) { return name.find_first_of("\r\n") != std::string::npos; }

// Copies the entry's bytes from its opened source into out and closes out.
// False when the source ends early or writing fails.
bool copyEntry(InStream& source, const TPack& entry, OutStream& out)
{
    source.seek(entry.offset);
    const bool copied = copyBytes(source, entry.len, out);
    return out.close() && copied;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

} // namespace

void TForm1::AddFileClick()
{
    OpenDialog1.initialDir = pathText(directoryPart(lastfile));
    OpenDialog1.title = QStringLiteral("Add File into Packet");
    OpenDialog1.filter = QStringLiteral("All Files|*.*");
    OpenDialog1.multiSelect = true;
    OpenDialog1.mustExist = true;
    if (ui_.executeOpen(OpenDialog1)) {
        for (const QString& file : OpenDialog1.files) {
            addFile(pathBytes(file));
            setbuttons();
        }
    }
    OpenDialog1.multiSelect = false;
    OpenDialog1.mustExist = true;
}

void TForm1::addFile(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        ui_.message(QStringLiteral("Coudn't open") + pathText(path));
        return;
    }
    // Saving reads the file to its end; a folder, a pipe or a device has no
    // such end to read.
    if (!S_ISREG(st.st_mode)) {
        ui_.message(QStringLiteral("Couldn't add ") + pathText(path) +
                    QStringLiteral(":\nonly regular files can be stored in a packet"));
        return;
    }
    const std::string name = fileNamePart(path);
    if (hasLineBreak(name)) {
        ui_.message(QStringLiteral("Couldn't add ") + pathText(path) +
                    QStringLiteral(":\nfile names with line breaks cannot be stored"));
        return;
    }

    const int current = StringGrid1->row();
    {
        TSortGrid::Batch batch(*StringGrid1);
        // A row that holds an entry is never overwritten, even when its
        // stored name is empty: the rows from here down move one lower.
        if (!StringGrid1->cell(kFileCol, current).empty() || StringGrid1->object(current) != nullptr) {
            const int last = StringGrid1->rowCount();
            StringGrid1->setRowCount(last + 1);
            for (int b = last; b > current; --b) {
                StringGrid1->setObject(b, StringGrid1->takeObject(b - 1));
                for (int c = kStatusCol; c < StringGrid1->colCount(); ++c) {
                    StringGrid1->setCell(c, b, StringGrid1->cell(c, b - 1));
                }
            }
        }
        auto record = std::make_unique<TPack>();
        record->sourcefile = path;
        record->filename = name;
        record->info = name;
        record->len = st.st_size;
        StringGrid1->setObject(current, std::move(record));
        lastfile = path;
        StringGrid1->setCell(kFileCol, current, name);
        StringGrid1->setCell(kLenCol, current, std::to_string(st.st_size));
        for (int c = kFirstHeaderCol; c < StringGrid1->colCount(); ++c) {
            StringGrid1->setCell(c, current, {});
        }
    }
    UpdateScreen();
    saved = false;
}

void TForm1::DeleteFileClick()
{
    TPack* entry = currentEntry();
    if (entry == nullptr) {
        return;
    }
    entry->deleted = !entry->deleted;
    saved = false;
    UpdateScreen();
    setbuttons();
}

void TForm1::ExtractFileClick()
{
    const TPack* entry = currentEntry();
    if (entry == nullptr) {
        return;
    }
    SaveDialog1.fileName = pathText(outputName(entry->filename));
    SaveDialog1.initialDir = pathText(directoryPart(lastfile));
    SaveDialog1.filter = QStringLiteral("All Files|*.*");
    SaveDialog1.title = QStringLiteral("Export File");
    if (!ui_.executeSave(SaveDialog1)) {
        return;
    }
    const std::string target = pathBytes(SaveDialog1.fileName);
    // Creating the target truncates it: when it is a file the document still
    // reads from (the packet itself, say), that would destroy those entries.
    if (isDocumentSource(target)) {
        ui_.message(kCouldntCreate + QLatin1Char('\n') + SaveDialog1.fileName +
                    QStringLiteral(":\nthe document still reads entries from this file"));
        return;
    }
    // The source is opened first so that a vanished source does not cost the
    // user an existing file of the chosen name.
    InStream source;
    OutStream out;
    if (!source.open(entry->sourcefile) || !out.create(target) || !copyEntry(source, *entry, out)) {
        ui_.message(kCouldntCreate);
    }
}

bool TForm1::isDocumentSource(const std::string& path) const
{
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) {
        return false;
    }
    std::set<std::string> checked;
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        const TPack* p = StringGrid1->object(r);
        if (p == nullptr || !checked.insert(p->sourcefile).second) {
            continue;
        }
        struct stat source {};
        if (::stat(p->sourcefile.c_str(), &source) == 0 && sameFile(source, target)) {
            return true;
        }
    }
    return false;
}

void TForm1::ViewClick()
{
    const TPack* entry = currentEntry();
    if (entry == nullptr || entry->offset <= 0) {
        return;
    }
    // One private directory per run: nobody else can plant anything there.
    if (viewDirectory.empty()) {
        viewDirectory = makePrivateTempDir();
    }
    const std::string name = outputName(entry->filename);
    if (viewDirectory.empty() || name.empty() || name == "." || name == "..") {
        ui_.message(kCouldntCreate);
        return;
    }
    const std::string path = joinPath(viewDirectory, name);
    // Recorded before writing, so that even a partial copy is removed at the end.
    tempfiles.push_back(path);
    InStream source;
    OutStream out;
    if (!source.open(entry->sourcefile) || !createViewingCopy(path, out) || !copyEntry(source, *entry, out)) {
        ui_.message(kCouldntCreate);
        return;
    }
    const int result = ui_.openWithDesktop(path);
    if (result <= 32) {
        ui_.message(QString::fromUtf8(shellErrorText(result)));
    }
}

void TForm1::FormDestroy()
{
    removeViewingCopies(tempfiles, viewDirectory);
    tempfiles.clear();
    viewDirectory.clear();
}
