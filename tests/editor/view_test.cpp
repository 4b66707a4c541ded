/*
 * Tests viewing a packet entry. The editor copies the entry's bytes into a private directory below
 * TMPDIR and hands the path of that copy to the desktop opener, which the scripted UI answers. The
 * fixture points TMPDIR at a temporary directory of its own for each test and restores it
 * afterwards, so the copies and the directory can be inspected and then checked to be gone once
 * the form is destroyed. The cases cover output names stripped of directory parts, failed copies,
 * opener results turned into messages, repeated views sharing one path, and copies that replace a
 * symbolic link instead of writing through it.
 */
#include "editor_fixture.h"

#include "viewing.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every kind of failed copy produces this one message, whether the cause is the source, the name
// or the temporary directory.
const QString kCouldntCreate = QStringLiteral("Couldn't create output file");

// Viewing copies go below a temporary directory of the test's own.
class ViewTest : public EditorTest {
protected:
    // The previous TMPDIR is kept so TearDown can restore it. TMPDIR then points at tmp before any
    // form exists, so the private viewing directory is created below tmp.
    void SetUp() override
    {
        if (const char* old = std::getenv("TMPDIR")) {
            oldTmp_ = old;
        }
        ::setenv("TMPDIR", tmp.path().c_str(), 1);
    }

    // The base TearDown runs first, while TMPDIR still names tmp. A variable that was unset at the
    // start is unset again rather than left set or emptied.
    void TearDown() override
    {
        EditorTest::TearDown();
        if (oldTmp_) {
            ::setenv("TMPDIR", oldTmp_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }

    // Returns the packet path so tests can truncate or remove the file after the form has opened
    // it.
    std::string startWithPacket(const std::vector<EntrySpec>& entries)
    {
        std::string packet = dir.write("p.lbx", packetBytes(entries));
        start({QString::fromStdString(packet)});
        return packet;
    }

    // Selects the entry's first header column and then fires the grid's click handler, as a user
    // click would.
    void select(int row)
    {
        ASSERT_TRUE(form->StringGrid1->selectCell(TForm1::kFirstHeaderCol, row));
        form->StringGrid1Click();
    }

    // Views the entry in row; the opener is expected to be asked and to succeed.
    void view(int row)
    {
        // Any path is accepted. The result 42 is above 32, so, as the shell-result test shows, no
        // error message follows.
        ui.expectOpenerResult(42);
        select(row);
        form->ViewClick();
    }

    // Views the entry in row; the copy is expected to fail.
    void viewFails(int row)
    {
        // The message is scripted before the click. An empty opened() then shows that the opener
        // was never reached.
        ui.expectMessage(kCouldntCreate);
        select(row);
        form->ViewClick();
        EXPECT_TRUE(ui.opened().empty());
    }

    // Where the copy of an entry with this output name lands.
    std::string copyPath(const std::string& name) const { return joinPath(form->viewDirectory, name); }

    // Lists every file and directory below tmp, recursively, so cleanup can be checked by
    // expecting an empty list.
    std::vector<std::string> tmpContents() const
    {
        std::vector<std::string> out;
        for (const auto& item : std::filesystem::recursive_directory_iterator(tmp.path())) {
            out.push_back(item.path().string());
        }
        return out;
    }

    // This is separate from the fixture's dir, so packet files never show up in tmpContents.
    TempDir tmp;

private:
    // Stays empty when TMPDIR was unset before the test.
    std::optional<std::string> oldTmp_;
};

// An empty entry and one holding a NUL byte, CR/LF and 0xff check that the copy is exact to the
// byte. The private directory must sit directly in tmp with mode 0700, and viewing leaves the
// document marked as saved.
TEST_F(ViewTest, CopiesTheEntryIntoThePrivateDirectoryAndOpensIt)
{
    const std::vector<EntrySpec> entries = {
        {"a.txt", "hello", {}},
        {"empty.txt", "", {}},
        {"bin", std::string("\0\r\n\xff", 4), {}},
    };
    startWithPacket(entries);
    // Rows start at 1 because row 0 is the title row, and each view appends one path to opened().
    for (int r = 1; r <= static_cast<int>(entries.size()); ++r) {
        SCOPED_TRACE(entries[r - 1].filename);
        view(r);
        ASSERT_FALSE(form->viewDirectory.empty());
        std::string path = copyPath(entries[r - 1].filename);
        ASSERT_EQ(ui.opened().size(), static_cast<std::size_t>(r));
        EXPECT_EQ(ui.opened().back(), path);
        EXPECT_EQ(form->tempfiles.back(), path);
        EXPECT_EQ(readBytes(path), entries[r - 1].data);
    }
    EXPECT_EQ(directoryPart(form->viewDirectory), tmp.path());
    struct stat st {};
    ASSERT_EQ(::stat(form->viewDirectory.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(form->saved);
}

// Each stored name keeps only what follows its last slash or backslash, so "c:\\a\\b/c.d" becomes
// "c.d". No copy lands in tmp itself or beside the packet.
TEST_F(ViewTest, NamesWithDirectoryPartsLandInThePrivateDirectory)
{
    const std::pair<std::string, std::string> cases[] = {
        {"..\\x.txt", "x.txt"}, {"../x.txt", "x.txt"}, {"/etc/x", "x"}, {"c:\\a\\b/c.d", "c.d"},
    };
    std::vector<EntrySpec> entries;
    for (const auto& [stored, name] : cases) {
        entries.push_back({stored, "data of " + stored, {}});
    }
    startWithPacket(entries);
    for (int r = 1; r <= static_cast<int>(entries.size()); ++r) {
        const auto& [stored, name] = cases[r - 1];
        SCOPED_TRACE(stored);
        view(r);
        EXPECT_EQ(ui.opened().back(), copyPath(name));
        EXPECT_EQ(readBytes(copyPath(name)), "data of " + stored);
    }
    EXPECT_FALSE(fileExists(joinPath(tmp.path(), "x.txt")));
    EXPECT_FALSE(fileExists(dir.file("x.txt")));
}

// Extract suggests the same stripped name as its file name, and a stored name ending in a
// separator gives an empty suggestion. Each save dialog is cancelled.
TEST_F(ViewTest, ExtractUsesTheSameOutputName)
{
    const std::pair<std::string, std::string> cases[] = {
        {"..\\x.txt", "x.txt"}, {"../x.txt", "x.txt"}, {"/etc/x", "x"}, {"dir/", ""},
    };
    std::vector<EntrySpec> entries;
    for (const auto& [stored, name] : cases) {
        entries.push_back({stored, "", {}});
    }
    startWithPacket(entries);
    for (int r = 1; r <= static_cast<int>(entries.size()); ++r) {
        const std::string expected = cases[r - 1].second;
        select(r);
        ui.expectSave([&](FileDialogState& d) {
            EXPECT_EQ(d.fileName.toStdString(), expected) << cases[r - 1].first;
            return false;
        });
        form->ExtractFileClick();
    }
}

// With no scripted opener step, any opener call would fail the test. Double clicks on the empty
// document and on an added entry, and the View action, must all do nothing: no copy, no temp
// record and no viewing directory.
TEST_F(ViewTest, DoesNothingWithoutAnEntryInAPacket)
{
    std::string a = dir.write("a.txt", "added");
    start();
    form->StringGrid1->onDblClick(); // a double click on the empty document
    ui.expectOpen(choose(QStringLiteral("Add File into Packet"), {QString::fromStdString(a)}));
    form->AddFileClick();
    form->StringGrid1->onDblClick();
    form->ViewClick();
    EXPECT_TRUE(ui.opened().empty());
    EXPECT_TRUE(form->tempfiles.empty());
    EXPECT_TRUE(form->viewDirectory.empty());
    EXPECT_TRUE(tmpContents().empty());
}

// A double click, the menu action and the toolbar button each view once, and all three reach the
// same copy path.
TEST_F(ViewTest, DoubleClickAndMenuItemView)
{
    startWithPacket({{"a.txt", "hello", {}}});
    ui.expectOpenerResult(42).expectOpenerResult(42).expectOpenerResult(42);
    form->StringGrid1->onDblClick();
    form->View1->trigger();
    form->ToolButton8->click();
    EXPECT_EQ(ui.opened(), std::vector<std::string>(3, copyPath("a.txt")));
}

TEST_F(ViewTest, AFailedCopyIsReportedAndNothingIsOpened)
{
    struct Case {
        const char* what;
        std::string stored;
        bool truncateSource;
        bool removeSource;
    };
    // Dropping the last three bytes makes the entry's data run past the end of the packet, and a
    // removed packet cannot be read at all. Neither a name ending in a separator nor ".." leaves a
    // usable file name after stripping.
    const Case cases[] = {
        {"source truncated", "a.txt", true, false},
        {"source gone", "a.txt", false, true},
        {"name ends in a separator", "dir/", false, false},
        {"name is ..", "..", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with a fresh form, and startWithPacket rewrites p.lbx for it.
        form.reset();
        const std::string bytes = packetBytes({{c.stored, "hello world", {}}});
        std::string packet = startWithPacket({{c.stored, "hello world", {}}});
        if (c.truncateSource) {
            TempDir::writeAt(packet, bytes.substr(0, bytes.size() - 3));
        }
        if (c.removeSource) {
            std::filesystem::remove(packet);
        }
        viewFails(1);
        EXPECT_TRUE(ui.done());
    }
}

// The partial copy left by a failed view is still listed in tempfiles, so destroying the form
// removes it along with the directory.
TEST_F(ViewTest, TruncatedSourceLeavesItsPartialCopyRecordedForCleanup)
{
    const std::string bytes = packetBytes({{"a.txt", "hello world", {}}});
    std::string packet = startWithPacket({{"a.txt", "hello world", {}}});
    TempDir::writeAt(packet, bytes.substr(0, bytes.size() - 3));
    viewFails(1);
    EXPECT_EQ(form->tempfiles, std::vector<std::string>{copyPath("a.txt")});
    form.reset();
    EXPECT_TRUE(tmpContents().empty());
}

TEST_F(ViewTest, WithoutAUsableTemporaryDirectoryItSaysSo)
{
    // A regular file cannot contain a directory, so no private directory can be made below it and
    // viewing fails with the usual message.
    std::string plain = dir.write("plain", "x");
    ::setenv("TMPDIR", (plain + "/sub").c_str(), 1);
    startWithPacket({{"a.txt", "hello", {}}});
    viewFails(1);
}

// Results 0 to 32 are shown as messages from the error table, with 31 and 32 shown as "Unknown
// error". 33 shows nothing. Every view still records its copy, so tempfiles ends with five paths.
TEST_F(ViewTest, ShellResultsUpTo32AreShownFromTheErrorTable)
{
    const std::pair<int, const char*> cases[] = {
        {0, "Zuwenig Speicher, ausführbare Datei war zerstört, Relokationswerte waren ungültig"},
        {2, "Datei wurde nicht gefunden."},
        {31, "Unknown error"},
        {32, "Unknown error"},
        {33, nullptr},
    };
    startWithPacket({{"a.txt", "hello", {}}});
    for (const auto& [code, text] : cases) {
        SCOPED_TRACE(code);
        ui.expectOpenerResult(code);
        if (text != nullptr) {
            ui.expectMessage(QString::fromUtf8(text));
        }
        select(1);
        form->ViewClick();
        EXPECT_TRUE(ui.done());
    }
    // The copy stays where it is and stays recorded.
    EXPECT_EQ(readBytes(copyPath("a.txt")), "hello");
    EXPECT_EQ(form->tempfiles.size(), std::size(cases));
}

// Viewing the same entry twice, and then an entry with the same stripped name, all write one path,
// with the later copy replacing the earlier. tempfiles records that path once per view, three
// times in all, and cleanup still leaves nothing.
TEST_F(ViewTest, ViewingAgainAndSameNamesShareOnePath)
{
    startWithPacket({{"same.txt", "first", {}}, {"dir/same.txt", "second", {}}});
    view(1);
    view(1);
    EXPECT_EQ(readBytes(copyPath("same.txt")), "first");
    view(2);
    EXPECT_EQ(readBytes(copyPath("same.txt")), "second");
    EXPECT_EQ(form->tempfiles, std::vector<std::string>(3, copyPath("same.txt")));
    form.reset();
    EXPECT_TRUE(tmpContents().empty());
}

// Cleanup removes the whole private directory, including files the editor did not write. Two
// copies, the lock file and the directory itself make the four entries.
TEST_F(ViewTest, CleanupLeavesNothingBehind)
{
    startWithPacket({{"a.txt", "a", {}}, {"b.txt", "b", {}}});
    view(1);
    view(2);
    // Something a viewing application left beside the copies goes as well.
    TempDir::writeAt(copyPath(".~lock.a.txt#"), "lock");
    ASSERT_EQ(tmpContents().size(), 4u);
    form.reset();
    EXPECT_TRUE(tmpContents().empty());
}

// A symbolic link with the copy's name placed in tmp itself is bypassed, because copies go into
// the private directory. A link placed at the copy's path inside that directory is replaced by a
// regular file, and the linked file keeps its contents.
TEST_F(ViewTest, APlantedLinkIsNeverWrittenThrough)
{
    std::string victim = dir.write("victim", "keep me");
    // In the shared temporary directory, where the copy's name is predictable.
    ASSERT_EQ(::symlink(victim.c_str(), joinPath(tmp.path(), "a.txt").c_str()), 0);
    startWithPacket({{"a.txt", "payload", {}}});
    view(1);
    EXPECT_NE(ui.opened().back(), joinPath(tmp.path(), "a.txt"));
    // And even inside the private directory.
    std::filesystem::remove(copyPath("a.txt"));
    ASSERT_EQ(::symlink(victim.c_str(), copyPath("a.txt").c_str()), 0);
    view(1);
    struct stat st {};
    ASSERT_EQ(::lstat(copyPath("a.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(readBytes(copyPath("a.txt")), "payload");
    EXPECT_EQ(readBytes(victim), "keep me");
}

} // namespace
