// X11 headers (through FLTK) before Unit2.h, which drops their Button1 and
// Button2 macros.
#include "fltk_display.h"
#include "temp_dir.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Tree.H>

#include "Unit2.h"

#include <filesystem>

namespace {

// Each test works in a temporary directory that holds photos, docs, the hidden .cache and
// docs/2024.
class Form2Test : public FltkTest {
protected:
    void SetUp() override
    {
        // The base SetUp skips the test when no X display can be opened.
        FltkTest::SetUp();
        for (const char* name : {"photos", "docs", ".cache"}) {
            std::filesystem::create_directory(dir_.file(name));
        }
        std::filesystem::create_directory(dir_.file("docs/2024"));
    }

    // Names of the items directly below the tree's selected item.
    static std::vector<std::string> childrenOfCurrent(TForm2& form)
    {
        std::vector<std::string> names;
        Fl_Tree_Item* current = form.DirectoryListBox1->first_selected_item();
        for (int i = 0; current != nullptr && i < current->children(); ++i) {
            names.emplace_back(current->child(i)->label());
        }
        return names;
    }

    // Presses a dialog button as soon as the modal loop runs.
    static void pressLater(Fl_Widget* button)
    {
        // The 0.05 s timeout fires inside the modal loop that ShowModal starts, and the button's
        // callback then runs as a press would.
        Fl::add_timeout(0.05, [](void* b) { static_cast<Fl_Widget*>(b)->do_callback(); }, button);
    }

    TempDir dir_;
};

TEST_F(Form2Test, StartsInTheCurrentDirectoryWithItsDesignTexts)
{
    TForm2 form;
    // The dialog starts in the process's current directory.
    EXPECT_EQ(form.directory(), std::filesystem::current_path().string());
    EXPECT_STREQ(form.Form2->label(), "Select Directory for Save all Files");
    EXPECT_STREQ(form.Button1->label(), "&Ok");
    EXPECT_STREQ(form.Button2->label(), "&Cancel");
    // The first entry in the place box is the root.
    EXPECT_EQ(form.places().front(), "/");
}

TEST_F(Form2Test, TreeLabelAndPlaceBoxFollowTheDirectory)
{
    TForm2 form;
    form.setDirectory(dir_.path());
    EXPECT_EQ(form.directory(), dir_.path());
    EXPECT_STREQ(form.Label1->label(), dir_.path().c_str());
    EXPECT_STREQ(form.DirectoryListBox1->first_selected_item()->label(),
                 std::filesystem::path(dir_.path()).filename().c_str());
    // Only docs and photos are listed below the directory, sorted; the hidden .cache is left out.
    EXPECT_EQ(childrenOfCurrent(form), (std::vector<std::string>{"docs", "photos"}));

    // A trailing slash is dropped from the directory the form reports.
    form.setDirectory(dir_.file("docs") + "/");
    EXPECT_EQ(form.directory(), dir_.file("docs"));
    EXPECT_EQ(childrenOfCurrent(form), std::vector<std::string>{"2024"});

    // Place 0 is "/", and choosing it also sets the place box to 0.
    form.choosePlace(0);
    EXPECT_EQ(form.directory(), "/");
    EXPECT_EQ(form.DriveComboBox1->value(), 0);
}

TEST_F(Form2Test, ClickingADirectoryInTheTreeMovesThere)
{
    TForm2 form;
    form.setDirectory(dir_.path());
    form.Form2->show();
    Fl_Tree_Item* docs = form.DirectoryListBox1->first_selected_item()->child(0);
    ASSERT_STREQ(docs->label(), "docs");
    // select_only with 1 runs the tree's callback. The loop then waits up to 20 times 10 ms for
    // the form's handler to move to docs.
    form.DirectoryListBox1->select_only(docs, 1);
    for (int i = 0; i < 20 && form.directory() != dir_.file("docs"); ++i) {
        Fl::wait(0.01);
    }
    EXPECT_EQ(form.directory(), dir_.file("docs"));
    EXPECT_STREQ(form.Label1->label(), dir_.file("docs").c_str());
    form.Form2->hide();
}

TEST_F(Form2Test, OkGivesTheDirectoryAndCancelKeepsItForTheNextTime)
{
    TForm2 form;
    form.setDirectory(dir_.path());
    pressLater(form.Button1);
    EXPECT_EQ(form.ShowModal(), TForm2::mrOk);

    form.setDirectory(dir_.file("photos"));
    pressLater(form.Button2);
    EXPECT_EQ(form.ShowModal(), TForm2::mrCancel);
    // Cancel also hides the dialog window.
    EXPECT_FALSE(form.Form2->shown());

    // Closing through the frame counts as a cancel; the directory stays.
    Fl::add_timeout(0.05, [](void* w) { static_cast<Fl_Widget*>(w)->do_callback(); }, form.Form2);
    EXPECT_EQ(form.ShowModal(), TForm2::mrCancel);
    EXPECT_EQ(form.directory(), dir_.file("photos"));
}

} // namespace
