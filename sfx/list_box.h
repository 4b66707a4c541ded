#pragma once

#include <FL/Fl_Hold_Browser.H>

#include <functional>

// The entry list: a plain list box (one selected line, no '@' formatting of
// line texts) that reports mouse moves, which FLTK browsers do not do.
class ListBox : public Fl_Hold_Browser {
public:
    ListBox(int x, int y, int w, int h);

    // Called on every mouse move over the box, in list box coordinates.
    std::function<void(int x, int y)> onMouseMove;

    // Index (from 0) of the line at y in list box coordinates; -1 where there
    // is no line, as below the last one.
    int lineAt(int y);

    // Index of the selected line, -1 when none is.
    int selectedIndex() const { return value() - 1; }

    int handle(int event) override;
};
