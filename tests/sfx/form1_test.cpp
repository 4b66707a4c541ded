/*
 * These tests drive TForm1, the self-extractor's main form, inside an X display, with a ScriptedUi
 * standing in for dialogs, message boxes and the file opener. Each test builds a packet from
 * TestEntry values and appends it to a stub with writeSfx. It then builds the form on that file
 * and calls its handlers by hand: list clicks, mouse moves and menu commands. Before each command,
 * ui_ is given the answers for the form's save dialogs, directory choice and opener calls, and the
 * messages it expects. It records the messages shown (shown) and the paths opened (opened). The
 * checks cover the list texts, which commands are on, the status bar panels, the bytes written and
 * the life of the private view directory.
 */
#include "fltk_display.h"

#include "Unit1.h"
#include "list_box.h"
#include "scripted_ui.h"
#include "sfx_packets.h"
#include "status_bar.h"
#include "viewing.h"

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Progress.H>

#include <sys/stat.h>

#include <memory>

namespace {

// The message every failed write in these tests shows.
constexpr const char* kCouldNotCreate = "Couldn't create output file";

class Form1Test : public FltkTest {
protected:
    // Opens a form on a self-extracting file holding these entries (plus any
    // raw bytes behind them) and shows its window.
    TForm1& open(const std::vector<TestEntry>& entries, const std::string& tail = {})
    {
        // packet_ keeps the exact bytes behind the stub, so the packet-extract test can compare
        // the copy with them.
        packet_ = packetBytes(dir_, entries) + tail;
        form_ = std::make_unique<TForm1>(ui_, writeSfx(dir_, "photos.exe", packet_));
        form_->show();
        // Lets FLTK handle pending events, so the window is laid out before tests ask the list box
        // about line heights.
        Fl::check();
        return *form_;
    }

    void select(int index)
    {
        // The list box counts lines from 1, so entry index 0 is value 1; the click handler is then
        // called as a user's click would call it.
        form_->ListBox1->value(index + 1);
        form_->ListBox1Click();
    }

    std::vector<bool> commandsEnabled() const { return enabledCommands(*form_); }

    static std::vector<bool> enabledCommands(const TForm1& form)
    {
        // Four flags, in this order: extract this file, extract all, extract the packet, view.
        return {form.Extract1->active() != 0, form.ExtractallFiles1->active() != 0,
                form.ExtractoriginalLBXFile1->active() != 0, form.View1->active() != 0};
    }

    // A height inside list line `index`, found through the list box itself.
    int yOfLine(int index) const
    {
        for (int y = 0; y < form_->ListBox1->h(); ++y) {
            if (form_->ListBox1->lineAt(y) == index) {
                // Two pixels below the first height that lineAt maps to this line, so the point is
                // inside the line and not on its edge.
                return y + 2;
            }
        }
        ADD_FAILURE() << "line " << index << " is not visible";
        return 0;
    }

    std::vector<std::string> panels() const
    {
        // Panel 0 holds the size text and panel 1 the file name.
        return {form_->StatusBar1->panelText(0), form_->StatusBar1->panelText(1)};
    }

    TempDir dir_;
    ScriptedUi ui_;
    std::string packet_;
    std::unique_ptr<TForm1> form_;
};

// The second entry has 1234 bytes of 0x01, a backslash path and two INFO: lines that the list
// joins as "abcd". The third has no headers, so the list shows its name in place of INFO.
const std::vector<TestEntry> kThreeEntries = {
    {"a.txt", "hello", {{"INFO:", "greeting"}}},
    {"..\\docs\\b.bin", std::string(1234, '\x01'), {{"INFO:", "ab"}, {"INFO:", "cd"}, {"CUSTOMER:", "ACME"}}},
    {"empty", "", {}},
};

TEST_F(Form1Test, ListsEveryEntryAsInfoDashesNameWithNothingSelected)
{
    TForm1& form = open(kThreeEntries);
    ASSERT_EQ(form.ListBox1->size(), 3);
    // Each line is the joined INFO values, then "--", then the stored file name.
    EXPECT_STREQ(form.ListBox1->text(1), "greeting--a.txt");
    EXPECT_STREQ(form.ListBox1->text(2), "abcd--..\\docs\\b.bin");
    EXPECT_STREQ(form.ListBox1->text(3), "empty--empty");
    EXPECT_EQ(form.ListBox1->selectedIndex(), -1);
    EXPECT_EQ(commandsEnabled(), std::vector<bool>(4, false));
    EXPECT_EQ(panels(), (std::vector<std::string>{"Size", "File"}));
    EXPECT_EQ(form.lastitem, 0);
    EXPECT_STREQ(form.Form1->label(), kSfxCaption);
    EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(Form1Test, MenusCarryTheirCaptions)
{
    TForm1& form = open({});
    EXPECT_STREQ(form.Exit1->label(), "E&xit");
    EXPECT_STREQ(form.Extract1->label(), "E&xtract this file...");
    EXPECT_STREQ(form.ExtractallFiles1->label(), "Extract &all Files...");
    EXPECT_STREQ(form.ExtractoriginalLBXFile1->label(), "Extract original &LBX-File...");
    EXPECT_STREQ(form.View1->label(), "&View this File");
    EXPECT_STREQ(form.About1->label(), "&About LbxSFX...");
    for (const Fl_Menu_Item* item : {form.Exit1, form.Extract1, form.ExtractallFiles1, form.ExtractoriginalLBXFile1,
                                     form.View1, form.About1}) {
        // None of the menu items has a keyboard shortcut.
        EXPECT_EQ(item->shortcut(), 0) << item->label();
    }
}

TEST_F(Form1Test, StubAloneListsNothingAndSaysNothing)
{
    TForm1& form = open({});
    EXPECT_EQ(form.ListBox1->size(), 0);
    EXPECT_TRUE(form.entries.empty());
    EXPECT_EQ(commandsEnabled(), std::vector<bool>(4, false));
}

TEST_F(Form1Test, MissingProgramFileIsReportedAndListsNothing)
{
    ui_.expectMessage("Couldn't open myself for input");
    // Built without open(), on a path that doesn't exist; the message is expected while the form
    // is being built.
    TForm1 form(ui_, dir_.file("gone.exe"));
    EXPECT_EQ(form.ListBox1->size(), 0);
    EXPECT_EQ(enabledCommands(form), std::vector<bool>(4, false));
}

TEST_F(Form1Test, AllFourCommandsFollowTheSelection)
{
    TForm1& form = open(kThreeEntries);
    select(1);
    EXPECT_EQ(commandsEnabled(), std::vector<bool>(4, true));
    form.ListBox1->deselect();
    form.ListBox1Click();
    EXPECT_EQ(commandsEnabled(), std::vector<bool>(4, false));
    // The static toggle helper must accept a null item.
    TForm1::togglebutton(nullptr, true);  // an absent item is passed over
}

TEST_F(Form1Test, StatusBarFollowsTheMouseByTheLastItemRules)
{
    TForm1& form = open(kThreeEntries);
    // Four pixels above the list box's bottom lies below the three lines; the assert makes sure no
    // line is there.
    const int below = form.ListBox1->h() - 4;
    ASSERT_EQ(form.ListBox1->lineAt(below), -1);

    struct Step {
        int y;
        std::vector<std::string> panels;
        int lastitem;
    };
    const std::vector<Step> steps = {
        {yOfLine(0), {"Size", "File"}, 0},  // lastitem starts at 0: the first line changes nothing
        {yOfLine(1), {"Size: 1234", "..\\docs\\b.bin"}, 1},
        {below, {"", "Select list entry"}, -1},
        {yOfLine(0), {"Size: 5", "a.txt"}, 0},
        {yOfLine(2), {"Size: 0", "empty"}, 2},
    };
    for (const Step& step : steps) {
        form.ListBox1MouseMove(10, step.y);
        EXPECT_EQ(panels(), step.panels) << "at y " << step.y;
        EXPECT_EQ(form.lastitem, step.lastitem);
    }

    // Further moves below the last line change nothing.
    form.ListBox1MouseMove(10, below);
    // Once lastitem is -1, another move below the lines must leave the panels alone; the planted
    // "untouched" text shows that.
    form.StatusBar1->setPanelText(1, "untouched");
    form.ListBox1MouseMove(10, below - 1);
    EXPECT_EQ(form.StatusBar1->panelText(1), "untouched");
}

TEST_F(Form1Test, ExtractThisFileProposesTheOutputNameAndWritesTheBytes)
{
    TForm1& form = open(kThreeEntries);
    select(1);
    std::string target = dir_.write("chosen", "older and longer content than the entry has, to be replaced");
    // The proposed name is the part of "..\docs\b.bin" after the last backslash. The target
    // already holds longer text, so equal bytes afterwards show the file was cut to the entry's
    // length.
    ui_.expectSaveFile({"Export File", "All Files|*.*", "", "b.bin"}, target);
    form.ToolbarButton979Click();
    EXPECT_EQ(readBytes(target), kThreeEntries[1].data);

    select(2);
    // A zero-length entry still makes an empty file.
    ui_.expectSaveFile({"Export File", "All Files|*.*", "", "empty"}, dir_.file("noext"));
    form.ToolbarButton979Click();
    EXPECT_TRUE(fileExists(dir_.file("noext")));
    EXPECT_EQ(readBytes(dir_.file("noext")), "");

    // nullopt is a cancelled dialog: nothing is written and no message is shown.
    ui_.expectSaveFile({"Export File", "All Files|*.*", "", "empty"}, std::nullopt);
    form.ToolbarButton979Click();
    EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(Form1Test, ExtractIntoAnUnwritablePlaceSaysSoOnce)
{
    TForm1& form = open(kThreeEntries);
    select(0);
    ui_.expectSaveFile({"Export File", "All Files|*.*", "", "a.txt"}, unwritableDirectory(dir_) + "/a.txt")
        .expectMessage(kCouldNotCreate);
    form.ToolbarButton979Click();
    // One failed write shows its message just once.
    EXPECT_EQ(ui_.shown, std::vector<std::string>{kCouldNotCreate});
}

TEST_F(Form1Test, TruncatedEntryFailsAndKeepsWhatWasWritten)
{
    // The last entry claims 100 bytes, only 5 follow.
    TForm1& form = open({{"a.txt", "hello", {}}}, "LBXID:1.0\r\nFILE:cut.bin\r\nLEN:100\r\n\r\n12345");
    ASSERT_EQ(form.entries.size(), 2u);
    select(1);
    ui_.expectSaveFile({"Export File", "All Files|*.*", "", "cut.bin"}, dir_.file("cut.bin")).expectMessage(kCouldNotCreate);
    form.ToolbarButton979Click();
    // The write fails with the message, but the 5 bytes that were there stay in the output file.
    EXPECT_EQ(readBytes(dir_.file("cut.bin")), "12345");
}

TEST_F(Form1Test, ExtractAllWritesEveryEntryUnderItsOutputName)
{
    TForm1& form = open(kThreeEntries);
    std::filesystem::create_directory(dir_.file("out"));
    dir_.write("out/a.txt", "to be replaced");
    select(0);
    ui_.expectDirectory(dir_.file("out"));
    form.ExtractallFiles1Click();
    EXPECT_EQ(readBytes(dir_.file("out/a.txt")), "hello");
    EXPECT_EQ(readBytes(dir_.file("out/b.bin")), kThreeEntries[1].data);
    EXPECT_TRUE(fileExists(dir_.file("out/empty")));
    EXPECT_EQ(readBytes(dir_.file("out/empty")), "");
    // Only the last part of "..\docs\b.bin" is used, so no docs directory is made.
    EXPECT_FALSE(fileExists(dir_.file("docs")));
    // The maximum is the entry count minus one (3 entries give 2), and the bar is back at 0 after
    // the run.
    EXPECT_EQ(form.ProgressBar1->maximum(), 2.0f);
    EXPECT_EQ(form.ProgressBar1->value(), 0.0f);
}

TEST_F(Form1Test, ExtractAllMovesTheProgressBarThroughEveryEntryAndBack)
{
    TForm1& form = open(kThreeEntries);
    select(0);
    // Every copy fails here, so each shows its message while the bar stands
    // at that entry's position.
    std::vector<float> positions;
    // Records where the bar stands each time a failure message comes up.
    auto record = [&] { positions.push_back(form.ProgressBar1->value()); };
    ui_.expectDirectory(unwritableDirectory(dir_))
        .expectMessage(kCouldNotCreate, record)
        .expectMessage(kCouldNotCreate, record)
        .expectMessage(kCouldNotCreate, record);
    form.ExtractallFiles1Click();
    // One message per entry, with the bar at the entry's index: 0, 1, 2.
    EXPECT_EQ(positions, (std::vector<float>{0, 1, 2}));
    EXPECT_EQ(form.ProgressBar1->value(), 0.0f);
    EXPECT_EQ(form.ProgressBar1->maximum(), 2.0f);
}

TEST_F(Form1Test, ExtractAllGoesOnAfterAnEntryThatCannotBeWritten)
{
    // "sub/" has an empty output name: no file can be made of it.
    TForm1& form = open({{"one", "1", {}}, {"sub/", "2", {}}, {"three", "3", {}}});
    select(0);
    // Only "sub/" fails, with one message; the entries on either side are still written.
    ui_.expectDirectory(dir_.path()).expectMessage(kCouldNotCreate);
    form.ExtractallFiles1Click();
    EXPECT_EQ(readBytes(dir_.file("one")), "1");
    EXPECT_EQ(readBytes(dir_.file("three")), "3");
}

TEST_F(Form1Test, ExtractAllWithOneEntrySetsTheMaximumToZero)
{
    TForm1& form = open({{"one", "1", {}}});
    select(0);
    ui_.expectDirectory(dir_.path());
    form.ExtractallFiles1Click();
    // With one entry the maximum is 1 - 1 = 0.
    EXPECT_EQ(form.ProgressBar1->maximum(), 0.0f);
    EXPECT_EQ(readBytes(dir_.file("one")), "1");
}

TEST_F(Form1Test, CancelInTheDirectoryDialogWritesNothing)
{
    TForm1& form = open(kThreeEntries);
    select(0);
    ui_.expectDirectory(std::nullopt);
    form.ExtractallFiles1Click();
    // On cancel the maximum stays at 100 and no entry is written.
    EXPECT_EQ(form.ProgressBar1->maximum(), 100.0f);
    EXPECT_FALSE(fileExists(dir_.file("a.txt")));
}

TEST_F(Form1Test, ExtractPacketWritesTheBytesBehindTheProgramAndRemembersThePath)
{
    TForm1& form = open(kThreeEntries);
    select(0);
    std::string first = dir_.file("copy.lbx");
    // The first save proposes no directory and no name.
    ui_.expectSaveFile({"Save Lumbrix- File", "Lumbrix- Files|*.LBX", "", ""}, first);
    form.SavelbxClick();
    // The copy is exactly the bytes appended after the stub.
    EXPECT_EQ(readBytes(first), packet_);
    EXPECT_EQ(form.lastpacket, first);

    // The second use proposes the first path; a failed copy is remembered too.
    std::string failing = unwritableDirectory(dir_) + "/p.lbx";
    // The second save proposes the directory of the first path and the full first path as name.
    ui_.expectSaveFile({"Save Lumbrix- File", "Lumbrix- Files|*.LBX", dir_.path(), first}, failing)
        .expectMessage(kCouldNotCreate);
    form.SavelbxClick();
    // lastpacket takes the chosen path even when the copy then fails.
    EXPECT_EQ(form.lastpacket, failing);

    ui_.expectSaveFile({"Save Lumbrix- File", "Lumbrix- Files|*.LBX", directoryPart(failing), failing}, std::nullopt);
    form.SavelbxClick();
    // A cancelled dialog leaves lastpacket as it was.
    EXPECT_EQ(form.lastpacket, failing);
}

TEST_F(Form1Test, ViewWritesAPrivateCopyOpensItAndDestroyRemovesIt)
{
    TForm1& form = open(kThreeEntries);
    select(1);
    // 42 is an opener result that counts as success here: no message is expected.
    ui_.expectOpen(42);
    form.ViewClick();
    ASSERT_EQ(ui_.opened.size(), 1u);
    const std::string path = ui_.opened[0];
    // The copy is named by the last part of the entry's name, inside the form's own view
    // directory.
    EXPECT_EQ(path, form.viewDirectory() + "/b.bin");
    EXPECT_EQ(readBytes(path), kThreeEntries[1].data);
    struct stat st {};
    ASSERT_EQ(::stat(form.viewDirectory().c_str(), &st), 0);
    // Only the owner may read, write or enter the view directory.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Viewing again records the path again.
    ui_.expectOpen(42);
    form.ViewClick();
    // tempfiles gets a record for each view, so the same path is listed twice.
    EXPECT_EQ(form.tempfiles, (std::vector<std::string>{path, path}));

    const std::string privateDir = form.viewDirectory();
    // Destroying the form deletes the copied file and the view directory itself.
    form_.reset();
    EXPECT_FALSE(fileExists(path));
    EXPECT_FALSE(fileExists(privateDir));
}

TEST_F(Form1Test, ViewMakesAFreshCopyAndNeverWritesThroughALink)
{
    TForm1& form = open(kThreeEntries);
    select(0);
    ui_.expectOpen(42).expectOpen(42);
    form.ViewClick();
    const std::string path = ui_.opened.at(0);
    std::string outside = dir_.write("outside", "keep me");
    std::filesystem::remove(path);
    // The copy is swapped for a link to a file outside, and the second view must make a new file
    // in place of the link and not write through it.
    std::filesystem::create_symlink(outside, path);
    form.ViewClick();
    EXPECT_EQ(readBytes(outside), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(readBytes(path), "hello");
}

TEST_F(Form1Test, ViewReportsTheOpenersFailureByTheTable)
{
    struct Case {
        int result;
        std::string text;
    };
    TForm1& form = open(kThreeEntries);
    select(0);
    // Result 2 has its own text, while 31 and 32 both give "Unknown error"; with 33 below no
    // message is expected.
    for (const Case& c : {Case{2, "Datei wurde nicht gefunden."}, Case{32, "Unknown error"}, Case{31, "Unknown error"}}) {
        ui_.expectOpen(c.result).expectMessage(c.text);
        form.ViewClick();
    }
    ui_.expectOpen(33);
    form.ViewClick();
    // done() shows that every answer given to ui_ was used.
    EXPECT_TRUE(ui_.done());
}

TEST_F(Form1Test, ViewOfATruncatedEntryOpensNothingAndRecordsNothing)
{
    // The only entry claims 9 bytes and just 2 follow.
    TForm1& form = open({}, "LBXID:1.0\r\nFILE:cut\r\nLEN:9\r\n\r\n12");
    select(0);
    ui_.expectMessage(kCouldNotCreate);
    form.ViewClick();
    EXPECT_TRUE(ui_.opened.empty());
    // A failed copy is not recorded as a file to delete.
    EXPECT_TRUE(form.tempfiles.empty());
}

TEST_F(Form1Test, CommandsOnNoSelectionDoNothing)
{
    TForm1& form = open(kThreeEntries);
    // No line is selected, so neither command writes, opens or shows anything.
    form.ToolbarButton979Click();
    form.ViewClick();
    EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(Form1Test, AboutShowsTheNoticeAndExitClosesTheWindow)
{
    TForm1& form = open({});
    ui_.expectMessage(kSfxAbout);
    form.About1Click();
    // About only shows its notice; the window stays open until Exit.
    EXPECT_TRUE(form.shown());
    form.Exit1Click();
    EXPECT_FALSE(form.shown());
}

TEST_F(Form1Test, DestroyClosesTheProgramFile)
{
    TForm1& form = open(kThreeEntries);
    // FormDestroy closes the program file and clears the entry list, and the form object itself
    // lives on.
    form.FormDestroy();
    EXPECT_FALSE(form.exestream.isOpen());
    EXPECT_TRUE(form.entries.empty());
}

} // namespace
