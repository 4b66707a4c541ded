#pragma once

#include <optional>
#include <string>

// What "E&xtract this file..." and "Extract original &LBX-File..." set on the
// save dialog before they show it. The filter is written "Name|pattern".
struct SaveDialogSettings {
    std::string title;
    std::string filter;
    std::string initialDir;
    std::string fileName;

    bool operator==(const SaveDialogSettings&) const = default;
};

// Every modal interaction of the self-extractor and the desktop opener. The
// program shows the real thing (FltkUi); tests answer from a script.
class UiSeam {
public:
    virtual ~UiSeam() = default;

    // A plain message box with an OK button.
    virtual void message(const std::string& text) = 0;

    // The save dialog; the chosen path, or nothing when the user cancels.
    virtual std::optional<std::string> saveFile(const SaveDialogSettings& settings) = 0;

    // The directory dialog (TForm2); the chosen directory after "&Ok",
    // nothing after "&Cancel".
    virtual std::optional<std::string> chooseDirectory() = 0;

    // Opens a file with the desktop's application for it; the result follows
    // openWithDesktop (above 32 is success).
    virtual int openWithShell(const std::string& path) = 0;
};
