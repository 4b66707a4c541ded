/*
 * Implements the UI seam with FLTK. Messages go through fl_message, saves through the native file
 * chooser, and directory choice through the TForm2 dialog handed in by setDirectoryDialog.
 * fltkFilter turns the "Name|pattern" filters of SaveDialogSettings into FLTK's tab-and-newline
 * form before saveFile passes them on. main calls setUpDialogs once the display is open, before
 * any message is shown.
 */
#include "fltk_ui.h"

#include "Unit2.h"
#include "viewing.h"

#include <FL/Fl_Native_File_Chooser.H>
#include <FL/fl_ask.H>

#include <cctype>
#include <vector>

namespace {

// Splits at every '|' and keeps empty pieces: "a||b" gives "a", "", "b", and an empty text gives
// one empty piece.
std::vector<std::string> splitBars(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t bar = text.find('|', start);
        // With no bar left, npos makes substr take the rest, so a trailing '|' yields a final
        // empty piece.
        parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) {
            return parts;
        }
        start = bar + 1;
    }
}

// Makes a glob match letters in either case, so "*.txt" becomes "*.[Tt][Xx][Tt]"; other characters
// are copied unchanged.
std::string anyCasePattern(const std::string& pattern)
{
    // "*.*" would need a dot in the name, so it is widened to "*", which also matches names
    // without one.
    if (pattern == "*.*") {
        return "*";
    }
    std::string out;
    for (char c : pattern) {
        // isalpha, toupper and tolower take an unsigned char value or EOF, so a char with its high
        // bit set must not reach them as a negative number.
        auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u) != 0) {
            out += '[';
            out += static_cast<char>(std::toupper(u));
            out += static_cast<char>(std::tolower(u));
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

// Pieces pair up as name then pattern, and a trailing name with no pattern is dropped by the i + 1
// bound. "Text|*.txt|All|*.*" gives "Text\t*.[Tt][Xx][Tt]\nAll\t*".
std::string fltkFilter(const std::string& filter)
{
    std::vector<std::string> parts = splitBars(filter);
    std::string out;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (!out.empty()) {
            out += '\n';
        }
        out += parts[i] + '\t' + anyCasePattern(parts[i + 1]);
    }
    return out;
}

void FltkUi::setUpDialogs()
{
    fl_close = "OK";
    fl_message_title_default("LbxSFX");
}

void FltkUi::message(const std::string& text) { fl_message("%s", text.c_str()); }

std::optional<std::string> FltkUi::saveFile(const SaveDialogSettings& settings)
{
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_SAVE_FILE);
    chooser.title(settings.title.c_str());
    std::string filter = fltkFilter(settings.filter);
    chooser.filter(filter.c_str());
    // The preset name may be a whole path (the last packet written); the
    // chooser wants its directory and its name apart.
    std::string directory = settings.initialDir.empty() ? directoryPart(settings.fileName) : settings.initialDir;
    std::string name = fileNamePart(settings.fileName);
    // With no directory from either source, the chooser starts at its own default.
    if (!directory.empty()) {
        chooser.directory(directory.c_str());
    }
    chooser.preset_file(name.c_str());
    // show() returns -1 on error, 1 when the user cancels and 0 when a file was chosen.
    int result = chooser.show();
    if (result < 0) {
        message(std::string("The file dialog could not be shown: ") + (chooser.errmsg() ? chooser.errmsg() : ""));
        return std::nullopt;
    }
    // A cancel or an empty file name both count as no choice.
    if (result != 0 || chooser.filename() == nullptr || *chooser.filename() == '\0') {
        return std::nullopt;
    }
    return std::string(chooser.filename());
}

std::optional<std::string> FltkUi::chooseDirectory()
{
    // With no dialog attached through setDirectoryDialog, the choice counts as cancelled.
    if (directoryDialog_ == nullptr || directoryDialog_->ShowModal() != TForm2::mrOk) {
        return std::nullopt;
    }
    return directoryDialog_->directory();
}

int FltkUi::openWithShell(const std::string& path) { return openWithDesktop(path); }
