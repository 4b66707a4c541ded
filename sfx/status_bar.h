#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>

#include <string>

// A status bar of two panels side by side; the last one reaches to the right
// edge.
class StatusBar : public Fl_Group {
public:
    StatusBar(int x, int y, int w, int h, int firstPanelWidth);

    void setPanelText(int panel, const std::string& text);
    const std::string& panelText(int panel) const { return texts_[panel]; }

private:
    Fl_Box* panels_[2];
    std::string texts_[2];
};

// Label text shown as it is: '@' would otherwise start an FLTK symbol.
std::string plainLabel(const std::string& text);
