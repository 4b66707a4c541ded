/*
 * Tests the editor's entry commands (Add, Delete, Extract, View and Save) by driving a TForm1
 * through the scripted UI from the fixture. Each test checks the grid text, the TPack record
 * behind each row, which actions and tool buttons are enabled, and the bytes on disk. Before
 * calling a handler, a test queues every dialog and message it expects on ui, in order; ui.done()
 * then confirms that all queued steps were used. Packets are built with packetBytes and opened by
 * passing their path as the start argument. Row 0 of the grid holds the column titles and entries
 * begin at row 1.
 */
#include "editor_fixture.h"

#include <filesystem>
#include <unistd.h>

namespace {

using Rows = std::vector<std::string>;

// Title that every Add dialog step is matched against, both in add() and in the tests that queue
// the open step themselves.
const QString kAddTitle = QStringLiteral("Add File into Packet");
// Message for a failed Extract; the test on files the document still reads adds a newline, the
// target path and a reason after it.
const QString kCouldntCreate = QStringLiteral("Couldn't create output file");

class EntriesTest : public EditorTest {
protected:
    // Runs Add with the given files chosen in the dialog.
    void add(const std::vector<std::string>& paths)
    {
        // Converts the paths so they become the file list that the scripted open dialog returns as
        // the user's choice.
        QStringList files;
        for (const std::string& p : paths) {
            files << QString::fromStdString(p);
        }
        // Only one open step is queued, so AddFileClick must show exactly one dialog for the whole
        // multi-file choice.
        ui.expectOpen(choose(kAddTitle, files));
        form->AddFileClick();
    }

    void select(int row)
    {
        // Asserting on selectCell stops the test when the row does not exist; StringGrid1Click
        // then passes the new current row on to the form.
        ASSERT_TRUE(form->StringGrid1->selectCell(TForm1::kFirstHeaderCol, row));
        form->StringGrid1Click();
    }

    // The FILE column from row 1 down.
    std::vector<std::string> names() const
    {
        // Starts at row 1 to skip the title row, so the result lists only the FILE: cells of
        // entries, top to bottom.
        std::vector<std::string> out;
        for (int r = 1; r < form->StringGrid1->rowCount(); ++r) {
            out.push_back(form->StringGrid1->cell(TForm1::kFileCol, r));
        }
        return out;
    }

    std::string startWithPacket(const std::vector<EntrySpec>& entries)
    {
        // The packet is always written as p.lbx in the scratch directory and passed as the only
        // argument, so the window opens it at start; the path is returned for tests that later
        // rewrite or remove that file.
        std::string packet = dir.write("p.lbx", packetBytes(entries));
        start({QString::fromStdString(packet)});
        return packet;
    }

    // Runs Extract on the current entry, saving under target; a failure is
    // expected to show message.
    void extractTo(const std::string& target, const QString& message = {})
    {
        // The save step is queued before any failure message because the form shows the dialog
        // first and reports afterwards; ui.done() fails if either step was not consumed.
        ui.expectSave(choose(QStringLiteral("Export File"), {QString::fromStdString(target)}));
        if (!message.isEmpty()) {
            ui.expectMessage(message);
        }
        form->ExtractFileClick();
        EXPECT_TRUE(ui.done());
    }

    // Saves the document under a name chosen in the dialog: Save while it is
    // unnamed, Save As once it has a name.
    void save(const std::string& name)
    {
        // Whether the document has a name decides both the expected dialog title and the command:
        // the first save("p") expects "Save LBX-File" and runs SaveFileClick, and a later one runs
        // SaveAsClick.
        const bool unnamed = form->packetfile.empty();
        ui.expectSave(choose(unnamed ? QStringLiteral("Save LBX-File") : QStringLiteral("Save Lumbrix- File"),
                             {QString::fromStdString(dir.file(name))}));
        if (unnamed) {
            form->SaveFileClick();
        } else {
            form->SaveAsClick();
        }
        EXPECT_TRUE(ui.done());
        // The extension is appended to the chosen name: save("p") leaves packetfile as
        // dir.file("p.lbx").
        EXPECT_EQ(form->packetfile, dir.file(name + ".lbx"));
    }

    bool extractAndViewEnabled() const
    {
        // The menu action and its tool button must agree, and Extract must agree with View; the
        // single shared state is returned.
        bool extract = form->Extract1->isEnabled();
        EXPECT_EQ(extract, form->ToolButton3->isEnabled());
        bool view = form->View1->isEnabled();
        EXPECT_EQ(view, form->ToolButton8->isEnabled());
        EXPECT_EQ(extract, view);
        return extract;
    }
};

TEST_F(EntriesTest, AddPreparesTheOpenDialogAndResetsItsOptionsAfterwards)
{
    std::string a = dir.write("a.txt", "hello");
    start();
    // The first pass confirms and the second cancels; returning false from the step stands for the
    // user pressing Cancel.
    for (bool confirm : {true, false}) {
        ui.expectOpen([&](FileDialogState& d) {
            EXPECT_EQ(d.title, kAddTitle);
            EXPECT_EQ(d.filter.toStdString(), "All Files|*.*");
            // Before the first file is added there is no directory to start in.
            EXPECT_EQ(d.initialDir.toStdString(), confirm ? "" : dir.path());
            EXPECT_TRUE(d.multiSelect);
            EXPECT_TRUE(d.mustExist);
            d.files = {QString::fromStdString(a)};
            // Only the confirmed pass adds a.txt, so the grid ends with a single entry even though
            // the dialog was shown twice.
            return confirm;
        });
        // These options are set to the opposite of what Add wants, so the checks that follow show
        // AddFileClick resets them after the dialog, whether it was confirmed or cancelled.
        form->OpenDialog1.multiSelect = true;
        form->OpenDialog1.mustExist = false;
        form->AddFileClick();
        EXPECT_FALSE(form->OpenDialog1.multiSelect);
        EXPECT_TRUE(form->OpenDialog1.mustExist);
    }
    EXPECT_EQ(names(), (Rows{"a.txt"}));
}

TEST_F(EntriesTest, AddIntoTheEmptyDocumentTakesRowOne)
{
    std::string a = dir.write("a.txt", "hello");
    start();
    add({a});
    // Even the empty document shows an INFO: column. The added entry's status is "-E" because its
    // data still lies in its own file, and LEN 5 is the size of "hello".
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|INFO:", "1|-E|a.txt|5|"}));
    const TPack* p = form->StringGrid1->object(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->sourcefile, a);
    EXPECT_EQ(p->filename, "a.txt");
    // The record's info defaults to the file name, while the INFO: cell in the row stays empty.
    EXPECT_EQ(p->info, "a.txt");
    EXPECT_EQ(p->len, 5);
    // Offset 0 because the data is read from the start of the source file, not from inside a
    // packet.
    EXPECT_EQ(p->offset, 0);
    EXPECT_FALSE(p->deleted);
    EXPECT_EQ(form->lastfile, a);
    EXPECT_FALSE(form->saved);
    // The caption says Unnamed as long as no packet file name is set.
    EXPECT_EQ(caption(), "Lumbrix V0.3 beta 1 - Unnamed");
    EXPECT_TRUE(form->Save1->isEnabled());
    EXPECT_TRUE(form->Delete1->isEnabled());
    EXPECT_TRUE(form->ToolButton7->isEnabled());
    EXPECT_FALSE(extractAndViewEnabled());
}

// Each new file goes into the current row, which does not move, so every
// file lands above the one added before it: A, B, C give C, B, A.
TEST_F(EntriesTest, AddInsertsAboveTheCurrentEntry)
{
    // Each case pairs the row made current with the expected grid. The PART: column exists because
    // entry x carries that header line.
    const std::pair<int, Rows> cases[] = {
        {1, {"|Status|FILE:|LEN:|INFO:|PART:",
             "1|-E|C|3||", "2|-E|B|2||", "3|-E|A|1||", "4|--|x|2|ix|px", "5|--|y|3|iy|"}},
        // The last row: the former last entry ends up at the bottom.
        {2, {"|Status|FILE:|LEN:|INFO:|PART:",
             "1|--|x|2|ix|px", "2|-E|C|3||", "3|-E|B|2||", "4|-E|A|1||", "5|--|y|3|iy|"}},
    };
    std::string a = dir.write("A", "1");
    std::string b = dir.write("B", "22");
    std::string c = dir.write("C", "333");
    for (const auto& [current, expected] : cases) {
        SCOPED_TRACE(current);
        // Each case starts again from the freshly opened packet, since the previous case changed
        // the grid.
        form.reset();
        startWithPacket({{"x", "xx", {{"INFO:", "ix"}, {"PART:", "px"}}}, {"y", "yyy", {{"INFO:", "iy"}}}});
        select(current);
        add({a, b, c});
        EXPECT_EQ(rows(), expected);
        // The current row has not moved after three inserts.
        EXPECT_EQ(form->StringGrid1->row(), current);
        // Records move with their rows.
        for (int r = 1; r < form->StringGrid1->rowCount(); ++r) {
            // Compares the name held by each row's record with the row's FILE: cell, so records
            // that were not shifted along with the text would show up here.
            EXPECT_EQ(form->StringGrid1->object(r)->filename, form->StringGrid1->cell(TForm1::kFileCol, r)) << r;
        }
        // lastfile is the last path in the chosen order, not the entry that ends up at the top.
        EXPECT_EQ(form->lastfile, c);
    }
}

TEST_F(EntriesTest, AddedZeroByteAndLargeFilesKeepTheirLengths)
{
    std::string empty = dir.write("empty", "");
    std::string big = dir.file("big");
    TempDir::writeAt(big, "");
    const std::int64_t bigSize = 5LL * 1024 * 1024 * 1024; // beyond 32 bits; sparse, so no disk is used
    // truncate extends the empty file to bigSize without writing data.
    ASSERT_EQ(::truncate(big.c_str(), bigSize), 0);
    start();
    add({empty, big});
    // The LEN cell shows the full 64-bit size, 5 × 1024³ = 5368709120. big sits above empty
    // because each file goes above the one added before it.
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|INFO:", "1|-E|big|5368709120|", "2|-E|empty|0|"}));
    EXPECT_EQ(form->StringGrid1->object(1)->len, bigSize);
    EXPECT_EQ(form->StringGrid1->object(2)->len, 0);
}

TEST_F(EntriesTest, AddReportsEachFileItCannotTakeAndGoesOn)
{
    std::string a = dir.write("a", "1");
    std::string b = dir.write("b", "2");
    std::string gone = dir.file("gone.txt");
    std::string lf = dir.write("line\nbreak", "x");
    std::string cr = dir.write("carriage\rreturn", "x");
    std::string folder = dir.file("folder");
    std::filesystem::create_directory(folder);
    std::string goneLast = dir.file("also-gone");
    start();
    // The messages are queued in the order of the chosen files: missing files fail to open, names
    // containing \n or \r are refused, and a directory is refused as not regular.
    ui.expectOpen(choose(kAddTitle, {QString::fromStdString(gone), QString::fromStdString(a),
                                     QString::fromStdString(lf), QString::fromStdString(cr),
                                     QString::fromStdString(folder), QString::fromStdString(b),
                                     QString::fromStdString(goneLast)}))
        .expectMessage(QStringLiteral("Coudn't open") + QString::fromStdString(gone))
        .expectMessage(QStringLiteral("Couldn't add ") + QString::fromStdString(lf) +
                       QStringLiteral(":\nfile names with line breaks cannot be stored"))
        .expectMessage(QStringLiteral("Couldn't add ") + QString::fromStdString(cr) +
                       QStringLiteral(":\nfile names with line breaks cannot be stored"))
        .expectMessage(QStringLiteral("Couldn't add ") + QString::fromStdString(folder) +
                       QStringLiteral(":\nonly regular files can be stored in a packet"))
        .expectMessage(QStringLiteral("Coudn't open") + QString::fromStdString(goneLast));
    form->AddFileClick();
    // Only a and b were added; b was added last and so sits on top.
    EXPECT_EQ(names(), (Rows{"b", "a"}));
    EXPECT_EQ(form->lastfile, b);
}

// A record whose stored name is empty still is an entry; Add must not replace it.
TEST_F(EntriesTest, AddNeverOverwritesAnEntryWithAnEmptyName)
{
    std::string a = dir.write("a", "1");
    startWithPacket({{"", "data", {{"INFO:", "nameless"}}}});
    add({a});
    // a is inserted at row 1 above the nameless record, which moves to row 2 with its LEN of 4 and
    // its INFO value intact.
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|INFO:", "1|-E|a|1|", "2|--||4|nameless"}));
}

TEST_F(EntriesTest, StatusFollowsDeleteAndWhereTheDataLies)
{
    std::string a = dir.write("a", "1");
    startWithPacket({{"x", "xx", {}}});
    add({a});
    // Column 1 is Status.
    EXPECT_EQ(form->StringGrid1->cell(1, 1), "-E");
    EXPECT_EQ(form->StringGrid1->cell(1, 2), "--");
    // Setting saved before each Delete shows that every toggle makes the document unsaved again.
    form->saved = true;

    // Each step toggles the delete mark of one row: "D" in the first place marks it, and a second
    // Delete clears it. The second place ("E" or "-") keeps showing where the data lies.
    const std::pair<int, Rows> steps[] = {
        {1, {"DE", "--"}},
        {2, {"DE", "D-"}},
        {1, {"-E", "D-"}},
        {2, {"-E", "--"}},
    };
    for (const auto& [row, statuses] : steps) {
        select(row);
        form->Delete1->trigger();
        EXPECT_FALSE(form->saved);
        EXPECT_EQ(form->StringGrid1->cell(1, 1), statuses[0]);
        EXPECT_EQ(form->StringGrid1->cell(1, 2), statuses[1]);
        EXPECT_TRUE(form->Save1->isEnabled());
    }
    // Marked rows are not removed before a save: the title row plus two entries remain.
    EXPECT_EQ(form->StringGrid1->rowCount(), 3);
    // After the second toggle the record's deleted flag is clear again.
    EXPECT_FALSE(form->StringGrid1->object(2)->deleted);
}

TEST_F(EntriesTest, DeleteWithoutAnEntryDoesNothing)
{
    start();
    form->DeleteFileClick();
    EXPECT_TRUE(form->saved);
    // The empty document still has one blank entry row; Delete finds no record there and leaves
    // saved true.
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|INFO:", "1||||"}));
}

TEST_F(EntriesTest, ExtractAndViewNeedTheDataInAPacket)
{
    std::string a = dir.write("a.txt", "hello");
    start();
    add({a});
    EXPECT_FALSE(extractAndViewEnabled());
    // The same entry once the save has put it into the packet.
    save("p");
    const std::string packet = dir.file("p.lbx");
    // The written packet has no INFO: line, although the record's info was "a.txt", because the
    // INFO: cell was empty.
    EXPECT_EQ(readBytes(packet), packetBytes({{"a.txt", "hello", {}}}));
    // No entry has a header value, so the reload brings no INFO: title back.
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|", "1|--|a.txt|5|"}));
    EXPECT_TRUE(extractAndViewEnabled());
    const TPack* p = form->StringGrid1->object(1);
    ASSERT_NE(p, nullptr);
    // After the save, the record reads from the new packet, and its offset points past the header
    // block.
    EXPECT_EQ(p->sourcefile, packet);
    EXPECT_GT(p->offset, 0);
    extractTo(dir.file("out.txt"));
    EXPECT_EQ(readBytes(dir.file("out.txt")), "hello");
}

TEST_F(EntriesTest, AZeroByteFileIsSavedReloadedAndExtractedEmpty)
{
    std::string empty = dir.write("empty", "");
    std::string a = dir.write("a", "after");
    start();
    // empty is added last and so lands above a.
    add({a, empty});
    save("p");
    // A zero-length entry is a header block followed directly by the next entry's header.
    EXPECT_EQ(readBytes(dir.file("p.lbx")), packetBytes({{"empty", "", {}}, {"a", "after", {}}}));
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|", "1|--|empty|0|", "2|--|a|5|"}));
    EXPECT_EQ(form->StringGrid1->object(1)->len, 0);
    // The entry behind the empty one starts right after its header block.
    EXPECT_EQ(form->StringGrid1->object(2)->offset,
              static_cast<std::int64_t>(readBytes(dir.file("p.lbx")).size() - 5));
    select(1);
    // The target already holds text, so the test shows that Extract truncates it to empty rather
    // than leaving it untouched.
    const std::string out = dir.write("out", "old content");
    extractTo(out);
    EXPECT_TRUE(fileExists(out));
    EXPECT_EQ(readBytes(out), "");
}

TEST_F(EntriesTest, AnEntryMarkedWithDeleteIsLeftOutBySaveAndGoneAfterwards)
{
    std::string a = dir.write("a", "keep");
    std::string b = dir.write("b", "drop");
    startWithPacket({{"x", "packed", {{"INFO:", "ix"}}}, {"y", "gone too", {{"INFO:", "iy"}}}});
    add({a, b});
    // Rows: b, a, x, y; mark b (added) and y (from the packet).
    select(1);
    form->DeleteFileClick();
    select(4);
    form->DeleteFileClick();
    save("q");
    // The packet holds the kept entries in grid order, a then x; x keeps its INFO: line, while b
    // and y are dropped.
    EXPECT_EQ(readBytes(dir.file("q.lbx")), packetBytes({{"a", "keep", {}}, {"x", "packed", {{"INFO:", "ix"}}}}));
    // After the save the reload shows only the kept rows, and both now read from the packet
    // ("--").
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|INFO:", "1|--|a|4|", "2|--|x|6|ix"}));
    EXPECT_TRUE(form->saved);
    // The files the marked entries came from are left as they were.
    EXPECT_EQ(readBytes(b), "drop");
}

// Viewing copies live until the window goes; the reload after a save must not
// forget or remove them.
TEST_F(EntriesTest, SaveLeavesTheViewingCopiesAlone)
{
    startWithPacket({{"a.txt", "hello", {}}});
    select(1);
    // Queues the scripted result for the opener call that ViewClick makes.
    ui.expectOpenerResult(42);
    form->ViewClick();
    // One view copy is recorded for the single viewed entry.
    ASSERT_EQ(form->tempfiles.size(), 1u);
    const std::vector<std::string> copies = form->tempfiles;
    const std::string viewDir = form->viewDirectory;
    ASSERT_FALSE(viewDir.empty());

    // Saving under a new name reloads the document, and the reload is the step being checked.
    save("other");
    EXPECT_EQ(form->tempfiles, copies);
    EXPECT_EQ(form->viewDirectory, viewDir);
    EXPECT_TRUE(std::filesystem::is_directory(viewDir));
    EXPECT_EQ(readBytes(copies.front()), "hello");
}

TEST_F(EntriesTest, ExtractPreparesTheSaveDialog)
{
    std::filesystem::create_directory(dir.file("in"));
    std::string a = dir.write("in/a.bin", "1");
    // Entry x is only there so that row 2 can be made current before the add.
    startWithPacket({{"dir\\name.txt", "abc", {}}, {"x", "", {}}});
    select(2);
    // The added file comes from the in directory, so lastfile points there.
    add({a});
    // After the insert at row 2, row 1 is still the entry named with a backslash.
    select(1);
    ui.expectSave([&](FileDialogState& d) {
        EXPECT_EQ(d.title.toStdString(), "Export File");
        EXPECT_EQ(d.filter.toStdString(), "All Files|*.*");
        // Only the part after the backslash is offered as the file name, and the dialog starts in
        // the directory of the file added last.
        EXPECT_EQ(d.fileName.toStdString(), "name.txt");
        EXPECT_EQ(d.initialDir.toStdString(), dir.file("in"));
        // Returning false cancels, so the final check shows that nothing was written.
        return false;
    });
    form->Extract1->trigger();
    EXPECT_FALSE(fileExists(dir.file("in/name.txt")));
}

TEST_F(EntriesTest, ExtractWritesExactlyTheEntrysBytes)
{
    std::string large(3 * 1024 * 1024 + 7, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) {
        // The bytes vary with position and block, so a shifted or repeated block would make the
        // comparison fail.
        large[i] = static_cast<char>(i * 7 + i / 4096);
    }
    const std::vector<EntrySpec> entries = {
        {"a.txt", "hello", {{"INFO:", "i"}}},
        {"empty", "", {}},
        {"bin", std::string("\0\r\n\r\n\xff", 6), {}},
        {"large", large, {}},
    };
    startWithPacket(entries);
    // This 10 MiB file is the target for the empty entry, to show that an existing file is cut to
    // zero length.
    std::string existing = dir.write("out-existing", std::string(10 * 1024 * 1024, 'z'));
    for (int r = 1; r <= static_cast<int>(entries.size()); ++r) {
        SCOPED_TRACE(entries[r - 1].filename);
        select(r);
        std::string target = r == 2 ? existing : dir.file("out-" + entries[r - 1].filename);
        extractTo(target);
        EXPECT_EQ(readBytes(target), entries[r - 1].data);
    }
    // Extracting never makes the document unsaved.
    EXPECT_TRUE(form->saved);
}

TEST_F(EntriesTest, ExtractReportsAFailedCopy)
{
    std::string plain = dir.write("plain", "x");
    struct Case {
        const char* what;
        std::string target;
        std::string packetAfterLoad; // empty: unchanged
        bool removePacket;
    };
    const std::string full = packetBytes({{"a.txt", "hello world", {}}});
    const Case cases[] = {
        {"target inside a regular file", plain + "/a.txt", "", false},
        {"target in a missing directory", dir.file("missing/a.txt"), "", false},
        {"target is a directory", dir.path(), "", false},
        {"source truncated", dir.file("cut.txt"), full.substr(0, full.size() - 3), false},
        {"source gone", dir.file("gone.txt"), "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form.reset();
        std::string packet = startWithPacket({{"a.txt", "hello world", {}}});
        // The packet is altered only after start, so the loaded records still describe the full
        // entry.
        if (!c.packetAfterLoad.empty()) {
            TempDir::writeAt(packet, c.packetAfterLoad);
        }
        if (c.removePacket) {
            std::filesystem::remove(packet);
        }
        extractTo(c.target, kCouldntCreate);
    }
    // The plain file under the impossible path is left unchanged.
    EXPECT_EQ(readBytes(plain), "x");
    EXPECT_EQ(readBytes(dir.file("cut.txt")), "hello wo");
    // A vanished source costs no file of the chosen name.
    EXPECT_FALSE(fileExists(dir.file("gone.txt")));
}

// Truncating a file the document reads from would destroy its entries.
TEST_F(EntriesTest, ExtractNeverOverwritesAFileTheDocumentReads)
{
    std::string a = dir.write("a.txt", "added");
    std::string packet = startWithPacket({{"x", "packet data", {}}});
    const std::string before = readBytes(packet);
    std::string link = dir.file("link.lbx");
    // A symlink to the packet must count as the same file.
    ASSERT_EQ(::symlink(packet.c_str(), link.c_str()), 0);
    add({a});
    // a was inserted above x, so row 2 is the packet entry x.
    select(2);
    // The three targets are the packet itself, a link to it and the source of the added entry;
    // each is refused with its path and the reason.
    for (const std::string& target : {packet, link, a}) {
        extractTo(target, kCouldntCreate + QLatin1Char('\n') + QString::fromStdString(target) +
                              QStringLiteral(":\nthe document still reads entries from this file"));
    }
    // Neither source was truncated.
    EXPECT_EQ(readBytes(packet), before);
    EXPECT_EQ(readBytes(a), "added");
}

TEST_F(EntriesTest, ExtractWithoutAnEntryDoesNothing)
{
    start();
    // Nothing is queued, so any dialog or message shown here would be an unexpected step.
    form->ExtractFileClick();
    EXPECT_TRUE(ui.done());
}

TEST_F(EntriesTest, MenuItemsAndToolButtonsRunTheirCommands)
{
    std::string a = dir.write("a", "1");
    startWithPacket({{"x", "xx", {}}});
    ui.expectOpen(choose(kAddTitle, {QString::fromStdString(a)}));
    // ToolButton2 runs Add, ToolButton7 runs Delete and ToolButton3 runs Extract.
    form->ToolButton2->click();
    select(1);
    form->ToolButton7->click();
    // Row 1 is the just-added a, now marked for deletion.
    EXPECT_EQ(form->StringGrid1->cell(1, 1), "DE");
    select(2);
    // Cancelling the export dialog ends Extract on x without writing a file.
    ui.expectSave(cancel(QStringLiteral("Export File")));
    form->ToolButton3->click();
}

} // namespace
