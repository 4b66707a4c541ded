#pragma once

// GoogleTest before X11, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/x.H>

// The window tests need an X display; scripts/test.sh starts Xvfb for them.
inline bool openFltkDisplay()
{
    static const bool open = [] {
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) {
            return false;
        }
        fl_open_display(display);
        return true;
    }();
    return open;
}

class FltkTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!openFltkDisplay()) {
            GTEST_SKIP() << "no X display: run through scripts/test.sh, which starts Xvfb";
        }
    }
};
