/*
 * Tests the unsaved-changes prompt that oktoquit shows and the commands that go through it: New,
 * Open, Exit, closing the window and the menu actions. A parameterised test covers each answer for
 * a named and an unnamed document, with the save dialog accepted or cancelled, and with the save
 * made to fail by deleting the file an added row reads from. Each case checks what oktoquit
 * returns, the bytes on disk and whether the document was emptied. Dialogs and confirmations are
 * queued on ui before the call that raises them, in the order they come.
 */
#include "save_fixture.h"

#include <QCoreApplication>

namespace {

using Rows = std::vector<std::string>;
using Answer = EditorUi::Answer;

const QString kNotSaved = QStringLiteral("File not saved - Do you want to save it?");
const QString kSaveTitle = QStringLiteral("Save LBX-File");
// The emptied document: Status, FILE: and LEN: headers, an untitled fourth column and one blank
// row 1.
const Rows kEmpty = {"|Status|FILE:|LEN:|", "1||||"};

const std::vector<EntrySpec> kTwo = {
    {"a.txt", "hello", {{"INFO:", "first"}}},
    {"b.bin", "bytes", {{"INFO:", "second"}}},
};

// Shorthand for turning the scratch paths into the QString arguments the form and ui take.
QString q(const std::string& s) { return QString::fromStdString(s); }

// The unsaved-changes prompt, for a document named after its packet or
// unnamed: what the answer does to the document and the files on disk.
struct PromptCase {
    const char* name;
    // True when the document was opened from the packet on the command line, so a save goes back
    // to that packet without a dialog.
    bool named;
    Answer answer;
    // What the save dialog does; only an unnamed document answering Yes reaches it.
    enum { NoDialog, ChooseName, CancelDialog } dialog;
    // The added file is deleted after it is added, so the save cannot read its bytes.
    bool saveFails;
    bool goesOn; // the result of oktoquit: the document has been emptied
};

// Lets googletest print a case by its name when a check fails.
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

class PromptTest : public SaveTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(PromptTest, AnswerDecidesWhetherTheDocumentIsSavedAndEmptied)
{
    const PromptCase& c = GetParam();
    const std::string packet = dir.write("p.lbx", packetBytes(kTwo));
    start(c.named ? QStringList{q(packet)} : QStringList{});
    const std::string added = dir.write("added.txt", "new data");
    // Adding a file makes the document unsaved, which is what makes oktoquit ask.
    addFile(added);
    if (c.saveFails) {
        std::filesystem::remove(added);
    }
    const Rows before = rows();
    // A named document saves over its own packet. An unnamed one saves to the name chosen, which
    // "chosen" becomes with ".lbx" added.
    const std::string target = c.named ? packet : dir.file("chosen.lbx");
    // Expected bytes of a successful save: the packet's entries if any, then the added file with
    // no header lines.
    std::vector<EntrySpec> written = c.named ? kTwo : std::vector<EntrySpec>{};
    written.push_back(EntrySpec{"added.txt", "new data", {}});

    ui.expectConfirm(kNotSaved, true, c.answer);
    if (c.dialog == PromptCase::ChooseName) {
        ui.expectSave(choose(kSaveTitle, {q(dir.file("chosen"))}));
    } else if (c.dialog == PromptCase::CancelDialog) {
        ui.expectSave(cancel(kSaveTitle));
    }
    if (c.saveFails) {
        // The failure message is the target, then on the next line the unreadable source and its
        // system error text.
        ui.expectError(QStringLiteral("Couldn't save ") + q(target) + QStringLiteral(":\n") + q(added) +
                       QStringLiteral(": No such file or directory"));
    }

    EXPECT_EQ(form->oktoquit(), c.goesOn);

    // Something is written only when the answer was Yes and oktoquit went on; a cancelled or
    // failed save writes nothing.
    const bool savedNow = c.answer == Answer::Yes && c.goesOn;
    if (savedNow) {
        EXPECT_EQ(readBytes(target), packetBytes(written));
    } else if (c.named) {
        EXPECT_EQ(readBytes(packet), packetBytes(kTwo));
    } else {
        EXPECT_FALSE(fileExists(target));
    }
    // Going on always empties the document: unnamed, saved, and captioned as unnamed.
    if (c.goesOn) {
        EXPECT_EQ(rows(), kEmpty);
        EXPECT_TRUE(form->packetfile.empty());
        EXPECT_TRUE(form->saved);
        EXPECT_EQ(caption(), "Lumbrix V0.3 beta 1 - Unnamed");
    } else {
        // Not going on leaves rows, name and unsaved state as they were before the question.
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(form->packetfile, c.named ? packet : std::string());
        EXPECT_FALSE(form->saved);
    }
    // No temporary save file may remain, even after a failed save.
    EXPECT_TRUE(leftovers().empty());
}

// Cancel never goes on and No always does. Yes goes on only when the save succeeds, and only an
// unnamed document meets the save dialog.
INSTANTIATE_TEST_SUITE_P(
    Oktoquit, PromptTest,
    ::testing::Values(PromptCase{"NamedCancel", true, Answer::Cancel, PromptCase::NoDialog, false, false},
                      PromptCase{"NamedNo", true, Answer::No, PromptCase::NoDialog, false, true},
                      PromptCase{"NamedYes", true, Answer::Yes, PromptCase::NoDialog, false, true},
                      PromptCase{"NamedYesSaveFails", true, Answer::Yes, PromptCase::NoDialog, true, false},
                      PromptCase{"UnnamedCancel", false, Answer::Cancel, PromptCase::NoDialog, false, false},
                      PromptCase{"UnnamedNo", false, Answer::No, PromptCase::NoDialog, false, true},
                      PromptCase{"UnnamedYes", false, Answer::Yes, PromptCase::ChooseName, false, true},
                      PromptCase{"UnnamedYesDialogCancelled", false, Answer::Yes, PromptCase::CancelDialog, false, false},
                      PromptCase{"UnnamedYesSaveFails", false, Answer::Yes, PromptCase::ChooseName, true, false}),
    [](const ::testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

TEST_F(SaveTest, SavedDocumentIsEmptiedWithoutAQuestion)
{
    start({q(dir.write("p.lbx", packetBytes(kTwo)))});
    // A saved document is emptied without a question; no confirmation is queued.
    EXPECT_TRUE(form->oktoquit());
    EXPECT_EQ(rows(), kEmpty);
    EXPECT_TRUE(form->packetfile.empty());
}

TEST_F(SaveTest, NewEmptiesTheDocumentAndDisablesEntryCommands)
{
    start({q(dir.write("p.lbx", packetBytes(kTwo)))});
    // Selecting a data cell and calling setbuttons enables Delete, which New must then disable.
    form->StringGrid1->selectCell(4, 2);
    form->setbuttons();
    ASSERT_TRUE(form->Delete1->isEnabled());
    form->NewFileClick();
    EXPECT_EQ(rows(), kEmpty);
    EXPECT_FALSE(form->Delete1->isEnabled());
    EXPECT_FALSE(form->SaveAs1->isEnabled());
}

TEST_F(SaveTest, OpenReplacesTheDocumentByThePacket)
{
    // The third entry, c, has no payload and no header lines.
    const std::string three = dir.write("three.lbx", packetBytes({kTwo[0], kTwo[1], {"c", "", {}}}));
    start({q(dir.write("p.lbx", packetBytes(kTwo)))});
    ui.expectOpen([&](FileDialogState& d) {
        EXPECT_EQ(d.title.toStdString(), "Open LBX-File");
        EXPECT_EQ(d.filter.toStdString(), "Lumbrix- Files|*.LBX");
        EXPECT_TRUE(d.initialDir.isEmpty());
        // Open takes a single file, unlike Import.
        EXPECT_FALSE(d.multiSelect);
        // Both fileName and files are filled, so either way of reading the choice sees the same
        // file.
        d.fileName = q(three);
        d.files = {d.fileName};
        return true;
    });
    form->OpenFileClick();
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|INFO:", "1|--|a.txt|5|first", "2|--|b.bin|5|second", "3|--|c|0|"}));
    EXPECT_EQ(form->packetfile, three);
    EXPECT_TRUE(form->saved);
    EXPECT_EQ(caption(), "Lumbrix V0.3 beta 1 - three.lbx");
}

TEST_F(SaveTest, OpenCancelledLeavesTheDocumentEmpty)
{
    start({q(dir.write("p.lbx", packetBytes(kTwo)))});
    // The document is saved, so Open empties it without asking before the dialog shows. Cancelling
    // then leaves it empty with every entry command disabled.
    form->StringGrid1->selectCell(4, 1);
    form->setbuttons();
    ui.expectOpen(cancel(QStringLiteral("Open LBX-File")));
    form->OpenFileClick();
    EXPECT_EQ(rows(), kEmpty);
    EXPECT_TRUE(form->packetfile.empty());
    for (QAction* a : {form->SaveAs1, form->Extract1, form->View1, form->Delete1}) {
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    }
}

TEST_F(SaveTest, OpenOfAMissingFileOrANonPacketSaysSo)
{
    start();
    // Open's messages do not name the file, unlike Import. A missing file gives both messages in
    // turn.
    ui.expectOpen(choose(QStringLiteral("Open LBX-File"), {q(dir.file("missing.lbx"))}))
        .expectError(QStringLiteral("Couldn't open file"))
        .expectError(QStringLiteral("Unknown File Format: No LBX- File!"));
    form->OpenFileClick();
    ui.expectOpen(choose(QStringLiteral("Open LBX-File"), {q(dir.write("notes.txt", "hello"))}))
        .expectError(QStringLiteral("Unknown File Format: No LBX- File!"));
    form->OpenFileClick();
    EXPECT_EQ(rows(), kEmpty);
    EXPECT_TRUE(form->packetfile.empty());
}

TEST_F(SaveTest, OpenWithUnsavedChangesCancelledAtThePromptShowsNoDialog)
{
    const std::string packet = dir.write("p.lbx", packetBytes(kTwo));
    start({q(packet)});
    // Forcing the flag is enough to make Open ask first.
    form->saved = false;
    ui.expectConfirm(kNotSaved, true, Answer::Cancel);
    form->OpenFileClick();
    EXPECT_EQ(form->packetfile, packet);
    // The header plus two entries: the document is untouched and no open dialog was shown, since
    // none was queued.
    EXPECT_EQ(form->StringGrid1->rowCount(), 3);
}

// Exit and closing the window ask once; after Yes or No the window closes
// without a second question, after Cancel it stays.
TEST_F(SaveTest, ExitAndCloseAskOnce)
{
    struct Case {
        const char* name;
        bool viaExit;
        Answer answer;
        bool closes;
    };
    // Closing the window with Yes is not among the cases.
    const Case cases[] = {
        {"Exit No", true, Answer::No, true},
        {"Exit Cancel", true, Answer::Cancel, false},
        {"Exit Yes", true, Answer::Yes, true},
        {"Close No", false, Answer::No, true},
        {"Close Cancel", false, Answer::Cancel, false},
    };
    const std::string packet = dir.write("p.lbx", packetBytes(kTwo));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh form per case, released at the end of the loop.
        start({q(packet)});
        // Shown so that isVisible reports whether the close went through.
        form->show();
        form->saved = false;
        ui.expectConfirm(kNotSaved, true, c.answer);
        if (c.viaExit) {
            form->Exit1->trigger();
        } else {
            form->close();
        }
        EXPECT_EQ(form->isVisible(), !c.closes);
        // A close that goes on empties the document through oktoquit, which leaves it saved.
        EXPECT_EQ(form->saved, c.closes);
        EXPECT_TRUE(ui.done());
        // The application's own end (closing all windows) asks nothing more.
        if (c.closes) {
            // A second close with no confirmation queued checks that the application's own end
            // asks nothing more.
            form->close();
        }
        form.reset();
    }
    // Exit Yes saves the unchanged entries back, so the packet's bytes stay equal.
    EXPECT_EQ(readBytes(packet), packetBytes(kTwo));
}

TEST_F(SaveTest, MenuItemsRunTheirCommands)
{
    // A lbxsfx.dat in the scratch directory before start is what enables Make Sfx.
    dir.write("lbxsfx.dat", "STUB");
    start({q(dir.write("p.lbx", packetBytes(kTwo)))});
    ui.expectSave(cancel(QStringLiteral("Generate self extracting LBX-File..")));
    form->MakeSfx1->trigger();
    ui.expectSave(cancel(QStringLiteral("Save Lumbrix- File")));
    // QAction::trigger does nothing on a disabled action, so these are enabled by hand.
    form->SaveAs1->setEnabled(true);
    form->SaveAs1->trigger();
    ui.expectOpen(cancel(QStringLiteral("Open LBX-File")));
    form->Open1->trigger();
    form->saved = false;
    form->Save1->setEnabled(true);
    // The cancelled Open above emptied the document, so Save now asks for a name with the plain
    // save title.
    ui.expectSave(cancel(kSaveTitle));
    form->Save1->trigger();
    ui.expectConfirm(kNotSaved, true, Answer::Cancel);
    // New with unsaved changes asks first; Cancel stops it there.
    form->New1->trigger();
}

} // namespace
