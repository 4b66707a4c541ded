#pragma once

#include <memory>
#include <string>
#include <vector>

// X11 names its mouse buttons Button1 and Button2 as macros. Files that use
// the dialog's buttons include the X11 (FLTK) headers before this one, which
// drops the two.
#undef Button1
#undef Button2

class Fl_Box;
class Fl_Button;
class Fl_Choice;
class Fl_Double_Window;
class Fl_Group;
class Fl_Return_Button;
class Fl_Tree;
class Fl_Tree_Item;

// The directory dialog of "Extract &all Files...": a box of places (root,
// home, mounted volumes) linked to a directory tree, a label with the current
// directory, "&Ok" and "&Cancel". It lives for the whole run and keeps the
// directory the user last moved to, also after "&Cancel".
class TForm2 {
public:
    TForm2();
    ~TForm2();
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;

    enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

    // Shows the dialog and waits for "&Ok" (mrOk), or "&Cancel" or closing it
    // (mrCancel).
    int ShowModal();

    // The tree's current directory: the dialog's result.
    const std::string& directory() const { return directory_; }
    // Moves the tree, the label and the place box to dir.
    void setDirectory(const std::string& dir);
    // Moves to the place chosen in the place box.
    void choosePlace(int index);

    const std::vector<std::string>& places() const { return places_; }

    Fl_Double_Window* Form2 = nullptr;
    Fl_Group* Panel1 = nullptr;
    Fl_Choice* DriveComboBox1 = nullptr;
    Fl_Box* Label1 = nullptr;
    Fl_Tree* DirectoryListBox1 = nullptr;
    Fl_Group* Panel2 = nullptr;
    Fl_Return_Button* Button1 = nullptr;
    Fl_Button* Button2 = nullptr;
    int modalResult = mrNone;

private:
    void buildWindow();
    void fillTree();
    void close(int result);
    Fl_Tree_Item* addDirectoryItem(Fl_Tree_Item* parent, const std::string& name, const std::string& path);
    static void treeCallback(Fl_Tree* tree, void* form);
    static void moveLater(void* form);

    std::unique_ptr<Fl_Double_Window> window_;
    std::vector<std::string> places_;
    std::string directory_;
    // Full path of each tree item, found through the item's user data.
    std::vector<std::string> itemPaths_;
    std::string pendingDirectory_;
};
