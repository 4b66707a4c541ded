/*
 * Main window of the self-extractor, built from FLTK widgets: a menu, the entry list, a progress
 * bar and a two-panel status bar. The constructor builds the window first and then runs
 * FormCreate, which opens the program file, loads the packet's entries through SfxImage and lists
 * them. Each command takes the selected entry (or all entries, or the whole packet) and copies its
 * byte range out of the program file through saveoutput, into a file or directory chosen through
 * UiSeam or into a private viewing copy opened with the desktop's application. Viewing copies are
 * recorded in tempfiles and are removed together with their directory by FormDestroy, which does
 * its work only once.
 */
#include "Unit1.h"

#include "display_text.h"
#include "list_box.h"
#include "payload.h"
#include "status_bar.h"
#include "viewing.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Progress.H>

namespace {

constexpr const char* kCouldNotCreate = "Couldn't create output file";

constexpr int kWidth = 493;
constexpr int kHeight = 388;
constexpr int kMenuHeight = 25;
constexpr int kProgressHeight = 16;
constexpr int kStatusHeight = 19;
constexpr int kSizePanelWidth = 160;

// Turns a member function into an FLTK C-style callback; the form pointer travels as the widget's
// user data.
template <void (TForm1::*Handler)()>
void menuCallback(Fl_Widget*, void* form)
{
    (static_cast<TForm1*>(form)->*Handler)();
}

} // namespace

// The window must exist before FormCreate, which fills ListBox1 and toggles the menu items.
TForm1::TForm1(UiSeam& ui, const std::string& selfPath) : ui_(ui)
{
    buildWindow();
    FormCreate(selfPath);
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::buildWindow()
{
    // window_ owns the window; the widgets created until end() become its children and are deleted
    // with it.
    window_ = std::make_unique<Fl_Double_Window>(kWidth, kHeight);
    Form1 = window_.get();
    Form1->copy_label(kSfxCaption);

    MainMenu1 = new Fl_Menu_Bar(0, 0, kWidth, kMenuHeight);
    // Indices first: adding items may move the menu array, so the item
    // pointers are taken once it is complete.
    int exitIndex = MainMenu1->add("&File/E&xit", 0, menuCallback<&TForm1::Exit1Click>, this);
    int extractIndex = MainMenu1->add("&Extract/E&xtract this file...", 0, menuCallback<&TForm1::ToolbarButton979Click>, this);
    int allIndex = MainMenu1->add("&Extract/Extract &all Files...", 0, menuCallback<&TForm1::ExtractallFiles1Click>, this);
    int packetIndex = MainMenu1->add("&Extract/Extract original &LBX-File...", 0, menuCallback<&TForm1::SavelbxClick>, this);
    int viewIndex = MainMenu1->add("&Extract/&View this File", 0, menuCallback<&TForm1::ViewClick>, this);
    int aboutIndex = MainMenu1->add("&Help/&About LbxSFX...", 0, menuCallback<&TForm1::About1Click>, this);
    // menu() hands out a const array, but activate and deactivate need writable items.
    auto* items = const_cast<Fl_Menu_Item*>(MainMenu1->menu());
    Exit1 = &items[exitIndex];
    Extract1 = &items[extractIndex];
    ExtractallFiles1 = &items[allIndex];
    ExtractoriginalLBXFile1 = &items[packetIndex];
    View1 = &items[viewIndex];
    About1 = &items[aboutIndex];

    // 388 - 25 - 16 - 19 leaves 328 pixels for the list between the menu and the progress bar.
    int listHeight = kHeight - kMenuHeight - kProgressHeight - kStatusHeight;
    ListBox1 = new ListBox(0, kMenuHeight, kWidth, listHeight);
    ListBox1->callback([](Fl_Widget*, void* form) { static_cast<TForm1*>(form)->ListBox1Click(); }, this);
    ListBox1->when(FL_WHEN_CHANGED);
    ListBox1->onMouseMove = [this](int x, int y) { ListBox1MouseMove(x, y); };

    ProgressBar1 = new Fl_Progress(0, kHeight - kStatusHeight - kProgressHeight, kWidth, kProgressHeight);
    ProgressBar1->minimum(0);
    ProgressBar1->maximum(100);
    ProgressBar1->value(0);
    ProgressBar1->selection_color(FL_SELECTION_COLOR);

    // Panel 0 (160 pixels wide) shows the size and panel 1 the file name, the same panels
    // ListBox1MouseMove fills.
    StatusBar1 = new StatusBar(0, kHeight - kStatusHeight, kWidth, kStatusHeight, kSizePanelWidth);
    StatusBar1->setPanelText(0, "Size");
    StatusBar1->setPanelText(1, "File");

    Form1->resizable(ListBox1);
    // The window can shrink to half its size, 246 by 194.
    Form1->size_range(kWidth / 2, kHeight / 2);
    Form1->end();
}

void TForm1::show() { Form1->show(); }

bool TForm1::shown() const { return Form1->shown() != 0; }

void TForm1::FormCreate(const std::string& selfPath)
{
    // Clearing first keeps a second call from adding entries twice.
    entries.clear();
    tempfiles.clear();
    if (!openSelf(selfPath)) {
        ui_.message("Couldn't open myself for input");
    }
    // Without the program file Loadfile finds nothing: the list stays empty
    // and every command disabled, as for a program without a packet.
    Loadfile();
    UpdateScreen();
    setbuttons();
}

void TForm1::UpdateScreen()
{
    // One line per entry in the same order, so a list index is also an index into entries;
    // deselect leaves no selection, so setbuttons then disables the commands.
    ListBox1->clear();
    for (const TPack& entry : entries) {
        // For example, info "Readme" and file name "readme.txt" show as "Readme--readme.txt".
        ListBox1->add(utf8ForDisplay(entry.info + "--" + entry.filename).c_str());
    }
    ListBox1->deselect();
}

void TForm1::togglebutton(Fl_Menu_Item* item, bool enabled)
{
    // A null item is allowed, and nothing happens when the item already has the wanted state.
    if (item == nullptr || (item->active() != 0) == enabled) {
        return;
    }
    if (enabled) {
        item->activate();
    } else {
        item->deactivate();
    }
}

void TForm1::setbuttons()
{
    // All four commands follow the selection, also the two that do not use the selected entry.
    bool enabled = ListBox1->selectedIndex() >= 0;
    togglebutton(Extract1, enabled);
    togglebutton(ExtractallFiles1, enabled);
    togglebutton(ExtractoriginalLBXFile1, enabled);
    togglebutton(View1, enabled);
}

void TForm1::ListBox1Click() { setbuttons(); }

void TForm1::ListBox1MouseMove(int X, int Y)
{
    (void)X;
    // lastitem keeps the status bar from being rewritten while the mouse stays on one line; a
    // position outside every line gives a negative index and the hint text.
    int index = ListBox1->lineAt(Y);
    if (index == lastitem) {
        return;
    }
    if (index < 0) {
        StatusBar1->setPanelText(1, "Select list entry");
        StatusBar1->setPanelText(0, "");
    } else {
        const TPack& entry = entries[static_cast<std::size_t>(index)];
        StatusBar1->setPanelText(1, utf8ForDisplay(entry.filename));
        StatusBar1->setPanelText(0, "Size: " + std::to_string(entry.len));
    }
    lastitem = index;
}

const TPack* TForm1::selectedEntry() const
{
    int index = ListBox1->selectedIndex();
    // Any index outside entries, including -1 for no selection, gives null.
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
        return nullptr;
    }
    return &entries[static_cast<std::size_t>(index)];
}

bool TForm1::saveoutput(const std::string& name, std::int64_t position, std::int64_t count, Target target)
{
    // Every failure shows the same message; the result lets ViewClick stop before opening a copy
    // that was not written.
    if (copyRange(name, position, count, target)) {
        return true;
    }
    ui_.message(kCouldNotCreate);
    return false;
}

void TForm1::ToolbarButton979Click()
{
    const TPack* entry = selectedEntry();
    if (entry == nullptr) {
        return;
    }
    SaveDialogSettings settings;
    // The suggested name has its directory part stripped, so names from Windows packets work too.
    settings.fileName = outputName(entry->filename);
    settings.filter = "All Files|*.*";
    settings.title = "Export File";
    std::optional<std::string> path = ui_.saveFile(settings);
    if (!path) {
        return;
    }
    saveoutput(*path, entry->offset, entry->len);
}

void TForm1::ExtractallFiles1Click()
{
    std::optional<std::string> directory = ui_.chooseDirectory();
    // A cancelled dialog or an empty packet does nothing; the emptiness check also keeps
    // entries.size() - 1 from wrapping around.
    if (!directory || entries.empty()) {
        return;
    }
    // With 5 entries the maximum is 4 and the bar shows 0 to 4, reaching full just before the last
    // copy.
    ProgressBar1->maximum(static_cast<float>(entries.size() - 1));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ProgressBar1->value(static_cast<float>(i));
        // Repaint now, between the copies, without taking other events.
        Fl::flush();
        const TPack& entry = entries[i];
        // A failed copy shows its message and the loop goes on with the next entry.
        saveoutput(joinPath(*directory, outputName(entry.filename)), entry.offset, entry.len);
    }
    ProgressBar1->value(0);
}

void TForm1::SavelbxClick()
{
    SaveDialogSettings settings;
    // lastpacket starts empty, so the first dialog has no initial directory and no name; a chosen
    // path becomes the default for the next save.
    settings.initialDir = directoryPart(lastpacket);
    settings.fileName = lastpacket;
    settings.filter = "Lumbrix- Files|*.LBX";
    settings.title = "Save Lumbrix- File";
    std::optional<std::string> path = ui_.saveFile(settings);
    if (!path) {
        return;
    }
    lastpacket = *path;
    // The packet part of the program file is copied, packetLength() bytes from PAYLOAD_OFFSET on.
    saveoutput(*path, PAYLOAD_OFFSET, packetLength());
}

void TForm1::ViewClick()
{
    const TPack* entry = selectedEntry();
    // An offset of 0 marks an entry added from disk, which has no bytes inside this file to copy.
    if (entry == nullptr || entry->offset <= 0) {
        return;
    }
    // Viewing copies go into a directory of this run's own (mode 0700): a
    // predictable name in the shared temporary directory could be a planted
    // symlink that the copy would write through.
    if (viewDirectory_.empty()) {
        // Made once per run and reused by every later view; removed in FormDestroy.
        viewDirectory_ = makePrivateTempDir();
        if (viewDirectory_.empty()) {
            ui_.message(kCouldNotCreate);
            return;
        }
    }
    std::string path = joinPath(viewDirectory_, outputName(entry->filename));
    // A fresh file each time: a viewer still showing an older copy keeps it.
    if (!saveoutput(path, entry->offset, entry->len, Target::ViewingCopy)) {
        return;
    }
    // Viewing the same entry again records the same path again; the extra unlink in
    // removeViewingCopies is ignored.
    tempfiles.push_back(path);
    int result = ui_.openWithShell(path);
    // Results of 32 or less are failures under the shell convention.
    if (result <= 32) {
        ui_.message(shellErrorText(result));
    }
}

void TForm1::About1Click() { ui_.message(kSfxAbout); }

void TForm1::Exit1Click()
{
    // Hiding every window ends the message loop; the window's destruction
    // then runs FormDestroy.
    while (Fl_Window* window = Fl::first_window()) {
        // Each hide takes the window off the shown list, so first_window yields the next one until
        // none is left.
        window->hide();
    }
}

void TForm1::FormDestroy()
{
    // The destructor calls FormDestroy, so the guard makes any earlier call the only one that does
    // the cleanup.
    if (destroyed_) {
        return;
    }
    destroyed_ = true;
    entries.clear();
    removeViewingCopies(tempfiles, viewDirectory_);
    tempfiles.clear();
    exestream.close();
}
