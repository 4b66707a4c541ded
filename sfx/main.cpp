// lbxsfx: the head of every self-extracting program. With arguments it works
// on the command line; without, it opens its window.
#include "Unit1.h"
#include "Unit2.h"
#include "fltk_ui.h"
#include "headless.h"
#include "viewing.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdlib>
#include <iostream>

namespace {

// The running program's own file, whatever name it was started under.
constexpr const char* kSelfPath = "/proc/self/exe";

int runWindow(const std::string& program)
{
    // FLTK ends the process when it cannot reach a display; asking first lets
    // the user learn what to do instead.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        const char* name = std::getenv("DISPLAY");
        std::cerr << program << ": cannot open the window: "
                  << (name == nullptr || *name == '\0' ? std::string("no display (DISPLAY is not set)")
                                                       : "cannot reach the display " + std::string(name))
                  << ".\nWithout a display, use one of the options below.\n\n"
                  << commandLineUsage(program);
        return kExitUsage;
    }
    fl_open_display(display);
    FltkUi::setUpDialogs();

    FltkUi ui;
    TForm1 form1(ui, kSelfPath);
    TForm2 form2;
    ui.setDirectoryDialog(&form2);
    form1.show();
    return Fl::run();
}

} // namespace

int main(int argc, char** argv)
{
    std::string program = fileNamePart(argc > 0 ? argv[0] : "lbxsfx");
    if (argc > 1) {
        SfxImage image;
        image.openSelf(kSelfPath);
        return runCommandLine(argc, argv, image, std::cout, std::cerr);
    }
    return runWindow(program);
}
