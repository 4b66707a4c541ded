#pragma once

#include "editor_ui.h"

class QWidget;

// The seam as the user sees it: Qt's message boxes and file dialogs.
class QtEditorUi : public EditorUi {
public:
    explicit QtEditorUi(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(const QString& text) override;
    void error(const QString& text) override;
    Answer confirm(const QString& text, bool withCancel) override;
    bool executeOpen(FileDialogState& dialog) override;
    bool executeSave(FileDialogState& dialog) override;
    int execDialog(QDialog& dialog) override;
    int openWithDesktop(const std::string& path) override;

private:
    QWidget* parent_;
};
