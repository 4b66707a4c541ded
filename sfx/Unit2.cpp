// The FLTK headers come first: they bring X11's Button1 and Button2 macros,
// which Unit2.h then drops.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Tree.H>

#include "Unit2.h"

#include "display_text.h"
#include "places.h"
#include "status_bar.h"

#include <cstdint>
#include <filesystem>

namespace {

constexpr int kWidth = 549;
constexpr int kHeight = 278;
constexpr int kTopPanelHeight = 33;
constexpr int kBottomPanelHeight = 41;

// Makes the path absolute against the current directory, normalizes it lexically and strips
// trailing slashes except for a lone root: "a/../b/" from /home gives "/home/b". An error from
// absolute is ignored, and an empty result becomes "/".
std::string normalDirectory(const std::string& dir)
{
    std::error_code ignored;
    std::filesystem::path path = std::filesystem::absolute(dir, ignored).lexically_normal();
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text.empty() ? "/" : text;
}

std::string childPath(const std::string& dir, const std::string& name)
{
    // Keeps the root from yielding "//name".
    return dir == "/" ? "/" + name : dir + "/" + name;
}

// Menu labels treat '/', '&', '_' and '\' specially; places are shown as typed.
std::string plainMenuLabel(const std::string& text)
{
    std::string label;
    for (char c : text) {
        // Each special character gets a backslash before it, so "a/b&c" becomes "a\/b\&c".
        if (c == '/' || c == '\\' || c == '&' || c == '_') {
            label.push_back('\\');
        }
        label.push_back(c);
    }
    return label;
}

} // namespace

TForm2::TForm2()
{
    // places_ must be filled before buildWindow, which adds one choice entry per place.
    places_ = currentPlaces();
    buildWindow();
    std::error_code ignored;
    setDirectory(std::filesystem::current_path(ignored).string());
}

TForm2::~TForm2()
{
    // A pending moveLater would otherwise run on a destroyed form.
    Fl::remove_timeout(&TForm2::moveLater, this);
}

void TForm2::buildWindow()
{
    window_ = std::make_unique<Fl_Double_Window>(192, 107, kWidth, kHeight);
    Form2 = window_.get();
    Form2->copy_label("Select Directory for Save all Files");
    // Closing the window from its frame counts as Cancel.
    Form2->callback([](Fl_Widget*, void* form) { static_cast<TForm2*>(form)->close(mrCancel); }, this);

    Panel1 = new Fl_Group(0, 0, kWidth, kTopPanelHeight);
    DriveComboBox1 = new Fl_Choice(8, 6, 145, 21);
    for (const std::string& place : places_) {
        DriveComboBox1->add(plainMenuLabel(utf8ForDisplay(place)).c_str());
    }
    // Choice entries were added in places_ order, so the chosen value indexes places_ directly.
    DriveComboBox1->callback(
        [](Fl_Widget* box, void* form) { static_cast<TForm2*>(form)->choosePlace(static_cast<Fl_Choice*>(box)->value()); },
        this);
    Label1 = new Fl_Box(168, 8, kWidth - 176, 19);
    Label1->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    Panel1->resizable(Label1);
    Panel1->end();

    DirectoryListBox1 = new Fl_Tree(0, kTopPanelHeight, kWidth, kHeight - kTopPanelHeight - kBottomPanelHeight);
    DirectoryListBox1->selectmode(FL_TREE_SELECT_SINGLE);
    DirectoryListBox1->showroot(1);
    // treeCallback takes an Fl_Tree pointer, so it is cast to FLTK's general callback type.
    DirectoryListBox1->callback(reinterpret_cast<Fl_Callback*>(&TForm2::treeCallback), this);

    Panel2 = new Fl_Group(0, kHeight - kBottomPanelHeight, kWidth, kBottomPanelHeight);
    Button1 = new Fl_Return_Button(32, kHeight - kBottomPanelHeight + 8, 75, 25, "&Ok");
    Button1->callback([](Fl_Widget*, void* form) { static_cast<TForm2*>(form)->close(mrOk); }, this);
    Button2 = new Fl_Button(128, kHeight - kBottomPanelHeight + 8, 75, 25, "&Cancel");
    Button2->callback([](Fl_Widget*, void* form) { static_cast<TForm2*>(form)->close(mrCancel); }, this);
    Panel2->resizable(nullptr);
    Panel2->end();

    Form2->resizable(DirectoryListBox1);
    Form2->end();
}

int TForm2::ShowModal()
{
    modalResult = mrNone;
    Form2->set_modal();
    Form2->show();
    // A nested event loop runs until close or the window frame hides the form.
    while (Form2->shown()) {
        Fl::wait();
    }
    // Any result other than mrOk, including mrNone, is reported as mrCancel.
    return modalResult == mrOk ? mrOk : mrCancel;
}

void TForm2::close(int result)
{
    modalResult = result;
    Form2->hide();
}

void TForm2::choosePlace(int index)
{
    // A negative index, as for no choice, is ignored.
    if (index >= 0 && static_cast<std::size_t>(index) < places_.size()) {
        setDirectory(places_[static_cast<std::size_t>(index)]);
    }
}

void TForm2::setDirectory(const std::string& dir)
{
    // directory_ is set first because placeOf and fillTree both read it.
    directory_ = normalDirectory(dir);
    DriveComboBox1->value(static_cast<int>(placeOf(places_, directory_)));
    Label1->copy_label(plainLabel(utf8ForDisplay(directory_)).c_str());
    fillTree();
}

Fl_Tree_Item* TForm2::addDirectoryItem(Fl_Tree_Item* parent, const std::string& name, const std::string& path)
{
    Fl_Tree_Item* item = DirectoryListBox1->add(parent, utf8ForDisplay(name).c_str());
    itemPaths_.push_back(path);
    // The item keeps an index into itemPaths_ rather than a pointer, which would not stay valid as
    // the vector grows.
    item->user_data(reinterpret_cast<void*>(static_cast<std::intptr_t>(itemPaths_.size() - 1)));
    return item;
}

// The tree shows the chain from the place down to the current directory, and
// the directories inside the current one, as a directory list box does.
void TForm2::fillTree()
{
    // With place "/" and directory "/home/u", rest is "home/u" and the loop adds "home" (/home)
    // and "u" (/home/u); for place "/mnt" and "/mnt/x", rest starts with '/', which the loop
    // skips.
    const std::string& place = places_[placeOf(places_, directory_)];
    DirectoryListBox1->clear_children(DirectoryListBox1->root());
    itemPaths_.clear();
    Fl_Tree_Item* item = DirectoryListBox1->root();
    DirectoryListBox1->root_label(utf8ForDisplay(place).c_str());
    // Index 0 always belongs to the root, so the root's user data is 0.
    itemPaths_.push_back(place);
    item->user_data(reinterpret_cast<void*>(std::intptr_t{0}));

    std::string path = place;
    std::string rest = directory_.substr(place == "/" ? 1 : place.size());
    std::size_t start = 0;
    while (start < rest.size()) {
        if (rest[start] == '/') {
            ++start;
            continue;
        }
        std::size_t end = rest.find('/', start);
        std::string name = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
        path = childPath(path, name);
        item = addDirectoryItem(item, name, path);
        start = end == std::string::npos ? rest.size() : end;
    }
    // The subdirectories hang below the last item of the chain, which is the current directory.
    for (const std::string& name : subdirectories(directory_)) {
        addDirectoryItem(item, name, childPath(directory_, name));
    }
    // Opens every item from the current one up to the root, so the whole chain is visible.
    for (Fl_Tree_Item* open = item; open != nullptr; open = open->parent()) {
        open->open();
    }
    // The 0 suppresses the callback, so this selection does not reach treeCallback and rebuild the
    // tree again.
    DirectoryListBox1->select_only(item, 0);
    DirectoryListBox1->set_item_focus(item);
    DirectoryListBox1->redraw();
}

void TForm2::treeCallback(Fl_Tree* tree, void* form)
{
    auto* self = static_cast<TForm2*>(form);
    Fl_Tree_Item* item = tree->callback_item();
    // Only selection events lead to a move; deselection and open or close events are ignored.
    if (item == nullptr || tree->callback_reason() != FL_TREE_REASON_SELECTED) {
        return;
    }
    auto index = static_cast<std::size_t>(reinterpret_cast<std::intptr_t>(item->user_data()));
    // Selecting the current directory again changes nothing.
    if (index >= self->itemPaths_.size() || self->itemPaths_[index] == self->directory_) {
        return;
    }
    // The tree is rebuilt after its own event handling is over: it still uses
    // the clicked item when the callback returns.
    self->pendingDirectory_ = self->itemPaths_[index];
    // A zero timeout runs moveLater on the next pass of the event loop, after the tree's handling
    // is done.
    Fl::add_timeout(0.0, &TForm2::moveLater, self);
}

void TForm2::moveLater(void* form)
{
    auto* self = static_cast<TForm2*>(form);
    self->setDirectory(self->pendingDirectory_);
}
