/*
 * Implements the editor's user-interface seam with Qt message boxes and file dialogs, each
 * parented to the widget given by setParent. File dialogs are filled from a FileDialogState by
 * prepare(), and on acceptance the chosen paths are written back into that same state. Filters
 * arrive in the pipe-separated "text|patterns" form and are rewritten into Qt's syntax by
 * qtFilter().
 */
#include "qt_editor_ui.h"

#include "viewing.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// "Lumbrix- Files|*.LBX" becomes "Lumbrix- Files (*.LBX *.lbx)": Linux file
// names are case-sensitive, so both spellings of a pattern are offered.
QString qtFilter(const QString& filter)
{
    // Pairs of parts make one filter: "A|*.LBX;*.TXT|B|*.*" gives "A (*.LBX *.lbx *.TXT *.txt);;B
    // (*.*)".
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // A trailing text without a pattern part is dropped, since a filter needs both halves.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        QStringList both;
        for (const QString& p : patterns) {
            both << p;
            // A pattern that is already lower case is not added twice.
            if (p.toLower() != p) {
                both << p.toLower();
            }
        }
        filters << parts[i] + QStringLiteral(" (") + both.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

QString caption() { return QApplication::applicationDisplayName(); }

void prepare(QFileDialog& box, const FileDialogState& dialog)
{
    box.setWindowTitle(dialog.title);
    box.setNameFilter(qtFilter(dialog.filter));
    if (!dialog.initialDir.isEmpty()) {
        box.setDirectory(dialog.initialDir);
    }
    if (!dialog.fileName.isEmpty()) {
        box.selectFile(dialog.fileName);
    }
}

} // namespace

void QtEditorUi::message(const QString& text) { QMessageBox::information(parent_, caption(), text); }

void QtEditorUi::error(const QString& text) { QMessageBox::critical(parent_, caption(), text); }

EditorUi::Answer QtEditorUi::confirm(const QString& text, bool withCancel)
{
    auto buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel) {
        buttons |= QMessageBox::Cancel;
    }
    // The default button is Cancel when there is one and No otherwise, so pressing Enter never
    // answers Yes.
    auto answer = QMessageBox::question(parent_, caption(), text, buttons,
                                        withCancel ? QMessageBox::Cancel : QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        return Answer::Yes;
    }
    // Without a Cancel button, any answer but Yes counts as No, including a box closed some other
    // way.
    if (answer == QMessageBox::No || !withCancel) {
        return Answer::No;
    }
    return Answer::Cancel;
}

bool QtEditorUi::executeOpen(FileDialogState& dialog)
{
    QFileDialog box(parent_);
    prepare(box, dialog);
    box.setAcceptMode(QFileDialog::AcceptOpen);
    // Multi-selection implies existing files; otherwise mustExist decides whether a name that is
    // not there yet may be chosen.
    box.setFileMode(dialog.multiSelect ? QFileDialog::ExistingFiles
                                       : (dialog.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    // Returns false on cancel and on an empty selection, leaving the state's files and fileName
    // untouched.
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) {
        return false;
    }
    dialog.files = box.selectedFiles();
    // fileName becomes the first selected path, so single-file callers can read it alone.
    dialog.fileName = dialog.files.first();
    return true;
}

bool QtEditorUi::executeSave(FileDialogState& dialog)
{
    QFileDialog box(parent_);
    prepare(box, dialog);
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setFileMode(QFileDialog::AnyFile);
    // The commands decide about extensions and existing files themselves.
    box.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) {
        return false;
    }
    dialog.fileName = box.selectedFiles().first();
    dialog.files = box.selectedFiles();
    return true;
}

int QtEditorUi::execDialog(QDialog& dialog) { return dialog.exec(); }

int QtEditorUi::openWithDesktop(const std::string& path) { return ::openWithDesktop(path); }
