/*
 * Builds two boxed panels in the group, and the second is the resizable one, so only it grows with
 * the window. setPanelText keeps the raw text for panelText and gives FLTK a copy with each '@'
 * doubled.
 */
#include "status_bar.h"

StatusBar::StatusBar(int x, int y, int w, int h, int firstPanelWidth) : Fl_Group(x, y, w, h)
{
    panels_[0] = new Fl_Box(x, y, firstPanelWidth, h);
    panels_[1] = new Fl_Box(x + firstPanelWidth, y, w - firstPanelWidth, h);
    for (Fl_Box* panel : panels_) {
        panel->box(FL_THIN_DOWN_BOX);
        panel->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    }
    resizable(panels_[1]);
    end();
}

void StatusBar::setPanelText(int panel, const std::string& text)
{
    texts_[panel] = text;
    panels_[panel]->copy_label(plainLabel(text).c_str());
}

// A doubled '@' is drawn as one, so "a@b" becomes "a@@b".
std::string plainLabel(const std::string& text)
{
    std::string label;
    for (char c : text) {
        label.push_back(c);
        if (c == '@') {
            label.push_back('@');
        }
    }
    return label;
}
