#pragma once

#include <QString>
#include <QStringList>

#include <string>

class QDialog;

// The settings of one shared file dialog. A command sets what it needs; every
// other setting stays from the dialog's last use.
struct FileDialogState {
    QString title;
    QString filter;      // "Description|pattern"
    QString initialDir;
    QString fileName;    // preset name in, chosen name out
    QStringList files;   // chosen names, in the dialog's order
    bool multiSelect = false;
    bool mustExist = false;
};

// Every modal interaction of the editor goes through this seam: the real one
// shows Qt's dialogs, the tests' one answers from a script and checks every
// text shown.
class EditorUi {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~EditorUi() = default;

    // A plain message with an OK button.
    virtual void message(const QString& text) = 0;
    // An error message with an OK button.
    virtual void error(const QString& text) = 0;
    // A question with Yes and No, and Cancel when asked for; closing the box
    // counts as Cancel (or No without a Cancel button).
    virtual Answer confirm(const QString& text, bool withCancel) = 0;

    // True when the user confirmed; the chosen names are then in the state.
    virtual bool executeOpen(FileDialogState& dialog) = 0;
    virtual bool executeSave(FileDialogState& dialog) = 0;

    // Runs one of the editor's own modal dialogs; returns its result code.
    virtual int execDialog(QDialog& dialog) = 0;

    // Opens a file with the desktop's application for it; the result follows
    // the shell convention (above 32 is success).
    virtual int openWithDesktop(const std::string& path) = 0;
};
