#pragma once

#include "ui_seam.h"

class TForm2;

// The real dialogs: FLTK's message box and native save dialog, the directory
// dialog TForm2, and the desktop's opener.
class FltkUi : public UiSeam {
public:
    // Message boxes get an "OK" button and the program's title.
    static void setUpDialogs();

    void setDirectoryDialog(TForm2* dialog) { directoryDialog_ = dialog; }

    void message(const std::string& text) override;
    std::optional<std::string> saveFile(const SaveDialogSettings& settings) override;
    std::optional<std::string> chooseDirectory() override;
    int openWithShell(const std::string& path) override;

private:
    TForm2* directoryDialog_ = nullptr;
};

// A "Name|pattern|Name|pattern" filter in FLTK's form, one "Name\tpattern"
// per line. Linux names are case-sensitive and need not hold a dot, so "*.*"
// becomes "*" and the letters of other patterns match either case.
std::string fltkFilter(const std::string& filter);
