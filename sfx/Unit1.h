#pragma once

#include "sfx_image.h"
#include "ui_seam.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Fl_Double_Window;
class Fl_Menu_Bar;
class Fl_Progress;
struct Fl_Menu_Item;
class ListBox;
class StatusBar;

inline constexpr const char* kSfxCaption = "LbxSFX - Lumbrix self-extracting packet - (C) The Lumbrix developers";
inline constexpr const char* kSfxAbout =
    "LbxSFX - Lumbrix self-extracting packet\n"
    "Lists the files packed into this program and extracts them.\n"
    "(C) The Lumbrix developers";

// The self-extractor's main window: the entry list of the packet behind the
// program, with the commands that extract or view entries. The program file
// (exestream) and the entry list (entries) come from SfxImage.
class TForm1 : public SfxImage {
public:
    // Opens selfPath and lists its packet; the window is shown by show().
    TForm1(UiSeam& ui, const std::string& selfPath);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    void show();
    bool shown() const;

    // Start-up and the entry list.
    void FormCreate(const std::string& selfPath);
    void UpdateScreen();
    void setbuttons();
    static void togglebutton(Fl_Menu_Item* item, bool enabled);
    void ListBox1Click();
    void ListBox1MouseMove(int X, int Y);

    // Commands.
    bool saveoutput(const std::string& name, std::int64_t position, std::int64_t count,
                    Target target = Target::Replace);
    void ToolbarButton979Click();
    void ExtractallFiles1Click();
    void SavelbxClick();
    void ViewClick();
    void About1Click();
    void Exit1Click();
    void FormDestroy();

    Fl_Double_Window* Form1 = nullptr;
    Fl_Menu_Bar* MainMenu1 = nullptr;
    ListBox* ListBox1 = nullptr;
    Fl_Progress* ProgressBar1 = nullptr;
    StatusBar* StatusBar1 = nullptr;
    Fl_Menu_Item* Exit1 = nullptr;
    Fl_Menu_Item* Extract1 = nullptr;
    Fl_Menu_Item* ExtractallFiles1 = nullptr;
    Fl_Menu_Item* ExtractoriginalLBXFile1 = nullptr;
    Fl_Menu_Item* View1 = nullptr;
    Fl_Menu_Item* About1 = nullptr;

    std::vector<std::string> tempfiles;
    int lastitem = 0;
    std::string lastpacket;

    // The run's private directory for viewing copies; made at the first view.
    const std::string& viewDirectory() const { return viewDirectory_; }

private:
    void buildWindow();
    const TPack* selectedEntry() const;

    UiSeam& ui_;
    std::unique_ptr<Fl_Double_Window> window_;
    std::string viewDirectory_;
    bool destroyed_ = false;
};
