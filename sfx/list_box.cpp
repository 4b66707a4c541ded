#include "list_box.h"

#include <FL/Fl.H>

ListBox::ListBox(int x, int y, int w, int h) : Fl_Hold_Browser(x, y, w, h)
{
    // Entry texts are shown as they are: no "@b"-style line formatting.
    format_char(0);
}

int ListBox::lineAt(int y)
{
    int X = 0, Y = 0, W = 0, H = 0;
    bbox(X, Y, W, H);
    int windowY = this->y() + y;
    if (windowY < Y || windowY >= Y + H) {
        return -1;
    }
    // Inside the box, find_item gives the visible line at that height, or
    // nothing below the last line.
    void* item = find_item(windowY);
    return item == nullptr ? -1 : lineno(item) - 1;
}

int ListBox::handle(int event)
{
    int handled = Fl_Hold_Browser::handle(event);
    if (event == FL_ENTER || event == FL_MOVE) {
        if (onMouseMove) {
            onMouseMove(Fl::event_x() - x(), Fl::event_y() - y());
        }
        // Claiming FL_ENTER is what makes FLTK send the moves that follow.
        return 1;
    }
    return handled;
}
