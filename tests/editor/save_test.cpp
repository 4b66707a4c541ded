/*
 * Tests packet save, Save As and Make Sfx: the bytes written, how the target name is formed, the
 * state of the document afterwards, and how failures are reported and rolled back. A packet save
 * writes entries in row order and drops rows marked deleted and blank header values. It then
 * reloads the document from the file it wrote, which rebuilds the columns. Make Sfx writes the
 * self-extractor stub followed by the same packet bytes and leaves the document untouched. Failure
 * cases are parameterised: each breaks the save in its own way and checks that the target, the
 * document, its name and its unsaved state survive with no temporary file left.
 */
#include "save_fixture.h"

#include <functional>
#include <optional>
#include <sys/stat.h>

namespace {

using Rows = std::vector<std::string>;

const QString kSaveAsTitle = QStringLiteral("Save Lumbrix- File");
const QString kSfxTitle = QStringLiteral("Generate self extracting LBX-File..");

// The entries differ in their keys, and the second payload keeps its zero byte through the
// explicit length.
const std::vector<EntrySpec> kTwo = {
    {"a.txt", "hello", {{"INFO:", "first"}, {"CUSTOMER:", "ACME"}}},
    {"b.bin", std::string("\0\1\2", 3), {{"INFO:", "second"}}},
};

QString q(const std::string& s) { return QString::fromStdString(s); }

// A document built from a packet, an imported packet and an added file, with
// one entry marked for removal and header cells edited: the bytes a save of
// it must write, and the rows it must show once reloaded.
class MixedDocumentTest : public SaveTest {
protected:
    void build()
    {
        const std::string first = dir.write("first.lbx", packetBytes(kTwo));
        // The imported packet adds the PART: column and carries the only PART: value.
        const std::string second = dir.write("second.lbx", packetBytes({{"c.doc", "cc", {{"INFO:", "third"}, {"PART:", "P1"}}}}));
        start({q(first)});
        ui.expectOpen(choose(QStringLiteral("Import LBX-File"), {q(second)}));
        form->Import1Click();
        // The added file becomes row 4 and reads the whole of d.txt from offset 0.
        addFile(dir.write("d.txt", "added data"));
        // Columns: 4 INFO:, 5 CUSTOMER:, 6 PART:; rows a, b, c, d.
        setCell(4, 1, " \t ");             // blank: no line
        setCell(5, 2, "  new value \t");   // trimmed
        form->StringGrid1->object(3)->deleted = true; // the only PART: value goes with it
        // The added entry gets an INFO: value, so it is written with one header line.
        setCell(4, 4, "added");
        // The refresh brings status cells in line with the edits, such as the deletion mark on row
        // 3.
        form->UpdateScreen();
    }

    // Header lines follow column order, INFO: before CUSTOMER:. Row a keeps only CUSTOMER:, row c
    // is left out, and d gets INFO: alone.
    const std::string written = packetBytes({
        {"a.txt", "hello", {{"CUSTOMER:", "ACME"}}},
        {"b.bin", std::string("\0\1\2", 3), {{"INFO:", "second"}, {"CUSTOMER:", "new value"}}},
        {"d.txt", "added data", {{"INFO:", "added"}}},
    });
};

TEST_F(MixedDocumentTest, SaveWritesRowsInOrderAndReloadsWhatWasWritten)
{
    build();
    const std::string target = dir.file("saved.lbx");
    // Save As starts in the directory of the document's packet and offers that packet's full name.
    ui.expectSave([&](FileDialogState& d) {
        EXPECT_EQ(d.title, kSaveAsTitle);
        EXPECT_EQ(d.filter.toStdString(), "Lumbrix- Files|*.LBX");
        EXPECT_EQ(d.initialDir.toStdString(), dir.path());
        EXPECT_EQ(d.fileName.toStdString(), dir.file("first.lbx"));
        // Given without an extension, so the save writes saved.lbx.
        d.fileName = q(dir.file("saved"));
        return true;
    });
    form->SaveAsClick();

    EXPECT_EQ(readBytes(target), written);
    // The reload rebuilds the columns from the file: the first key read takes
    // the unnamed column 4, and PART: had no value left.
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|CUSTOMER:|INFO:",
                            "1|--|a.txt|5|ACME|",
                            "2|--|b.bin|3|new value|second",
                            "3|--|d.txt|10||added"}));
    for (int r = 1; r <= 3; ++r) {
        // After the reload every row reads from the file just written, not from first.lbx,
        // second.lbx or d.txt.
        EXPECT_EQ(form->StringGrid1->object(r)->sourcefile, target);
    }
    EXPECT_EQ(form->packetfile, target);
    EXPECT_TRUE(form->saved);
    // Save is disabled again once the document is saved.
    EXPECT_FALSE(form->Save1->isEnabled());
    EXPECT_EQ(caption(), "Lumbrix V0.3 beta 1 - saved.lbx");
    EXPECT_TRUE(leftovers().empty());
    // The wait cursor and progress bar set during the save are reset.
    expectIdle();

    // The packet just written saves again to the same bytes, read from itself.
    form->saved = false;
    form->SaveFileClick();
    // Row b now writes CUSTOMER: before INFO:, because the reload put CUSTOMER: in column 4 and
    // lines follow column order.
    EXPECT_EQ(readBytes(target), packetBytes({
        {"a.txt", "hello", {{"CUSTOMER:", "ACME"}}},
        {"b.bin", std::string("\0\1\2", 3), {{"CUSTOMER:", "new value"}, {"INFO:", "second"}}},
        {"d.txt", "added data", {{"INFO:", "added"}}},
    }));
}

TEST_F(MixedDocumentTest, MakeSfxWritesTheStubThenThePacketAndLeavesTheDocument)
{
    // A binary stub: a 12-byte prefix built with explicit length so its zero byte and CR LF
    // survive, then 5000 filler bytes.
    const std::string stub = std::string("\x7f" "ELF stub\0\r\n", 12) + std::string(5000, 'S');
    dir.write("lbxsfx.dat", stub);
    build();
    const Rows before = rows();
    ui.expectSave([&](FileDialogState& d) {
        EXPECT_EQ(d.title, kSfxTitle);
        EXPECT_EQ(d.filter.toStdString(), "Lumbrix- Exe|*.EXE");
        EXPECT_EQ(d.initialDir.toStdString(), dir.path());
        EXPECT_EQ(d.fileName.toStdString(), dir.file("first.lbx"));
        d.fileName = q(dir.file("setup"));
        return true;
    });
    form->MakeSfx1Click();

    const std::string program = dir.file("setup.exe");
    EXPECT_EQ(readBytes(program), stub + written);
    struct stat st {};
    ASSERT_EQ(::stat(program.c_str(), &st), 0);
    // umask can only be read by setting it, so it is set to 0 and restored. Under umask 022 the
    // expected mode is 0755.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0777 & ~mask);
    EXPECT_EQ(rows(), before);
    // Row 3 still shows status "D-", since Make Sfx neither saves nor reloads the document.
    EXPECT_EQ(form->StringGrid1->cell(1, 3), "D-");
    EXPECT_FALSE(form->saved);
    EXPECT_EQ(form->packetfile, dir.file("first.lbx"));
    EXPECT_TRUE(leftovers().empty());
    expectIdle();
}

TEST_F(SaveTest, SaveOverItselfReadsTheOldPacketWhileWritingTheNew)
{
    // The packet is both the target and the source of every payload, so the save must still read
    // the old bytes while writing the new.
    const std::string packet = dir.write("p.lbx", packetBytes(kTwo));
    start({q(packet)});
    // Column 5 is CUSTOMER:; row b had no value there before.
    setCell(5, 2, "BETA");
    form->saved = false;
    form->SaveFileClick();
    EXPECT_EQ(readBytes(packet), packetBytes({
        {"a.txt", "hello", {{"INFO:", "first"}, {"CUSTOMER:", "ACME"}}},
        {"b.bin", std::string("\0\1\2", 3), {{"INFO:", "second"}, {"CUSTOMER:", "BETA"}}},
    }));
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|INFO:|CUSTOMER:", "1|--|a.txt|5|first|ACME", "2|--|b.bin|3|second|BETA"}));
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(SaveTest, SaveKeepsTheModeOfThePacketItReplaces)
{
    const std::string packet = dir.write("p.lbx", packetBytes(kTwo));
    // A mode narrower than the default, so the check tells a kept mode from a freshly created
    // file's.
    ASSERT_EQ(::chmod(packet.c_str(), 0640), 0);
    start({q(packet)});
    form->saved = false;
    form->SaveFileClick();
    struct stat st {};
    ASSERT_EQ(::stat(packet.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// The name a save writes for the name given: the base name loses what
// follows its last full stop and gets ".lbx" (".exe" for Make Sfx).
TEST_F(SaveTest, TargetNameReplacesTheExtension)
{
    dir.write("lbxsfx.dat", "STUB");
    // A directory name containing a full stop shows that only the base name's extension is
    // replaced.
    std::filesystem::create_directory(dir.file("dir.d"));
    struct Case {
        std::string given;
        bool sfx;
        std::string written;
    };
    // With "x.y.z" only ".z" goes. ".hidden" becomes ".lbx" because its last full stop is its
    // first character. An upper-case extension is replaced by the lower-case one.
    const std::vector<Case> cases = {
        {"a.dat", false, "a.lbx"},
        {"noext", false, "noext.lbx"},
        {"x.y.z", false, "x.y.lbx"},
        {".hidden", false, ".lbx"},
        {"UP.LBX", false, "UP.lbx"},
        {"dir.d/name", false, "dir.d/name.lbx"},
        {"a.dat", true, "a.exe"},
        {"setup", true, "setup.exe"},
        {"x.y.z", true, "x.y.exe"},
        {"prog.EXE", true, "prog.exe"},
    };
    const std::string data = packetBytes({{"f", "1", {}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given + (c.sfx ? " (sfx)" : ""));
        // The given file is opened as the document, so Save writes to the derived name and leaves
        // the given file as it was.
        const std::string given = dir.write(c.given, data);
        start({q(given)});
        if (c.sfx) {
            ui.expectSave(choose(kSfxTitle, {q(given)}));
            form->MakeSfx1Click();
        } else {
            // Forced unsaved, otherwise Save would have nothing to write.
            form->saved = false;
            form->SaveFileClick();
            EXPECT_EQ(form->packetfile, dir.file(c.written));
        }
        EXPECT_EQ(readBytes(dir.file(c.written)), c.sfx ? "STUB" + data : data);
        EXPECT_EQ(readBytes(given), data);
        // Removing each written file keeps later cases, such as the repeated "a.dat", from reading
        // a file an earlier case wrote.
        std::filesystem::remove(dir.file(c.written));
        form.reset();
    }
}

TEST_F(SaveTest, SaveOfAnUnnamedDocumentAsksForAName)
{
    start();
    addFile(dir.write("d.txt", "data"));
    // Set by hand to show that Save does not reset them before opening the dialog.
    form->SaveDialog1.initialDir = QStringLiteral("/kept");
    form->SaveDialog1.fileName = QStringLiteral("kept.lbx");
    ui.expectSave([&](FileDialogState& d) {
        EXPECT_EQ(d.title.toStdString(), "Save LBX-File");
        EXPECT_EQ(d.filter.toStdString(), "Lumbrix- Files|*.LBX");
        // Where it starts and the name it offers remain from its last use.
        EXPECT_EQ(d.initialDir.toStdString(), "/kept");
        EXPECT_EQ(d.fileName.toStdString(), "kept.lbx");
        // "new.data" loses ".data", so the file written is new.lbx.
        d.fileName = q(dir.file("new.data"));
        return true;
    });
    form->SaveFileClick();
    EXPECT_EQ(readBytes(dir.file("new.lbx")), packetBytes({{"d.txt", "data", {}}}));
    EXPECT_EQ(form->packetfile, dir.file("new.lbx"));
    // No header keys came back on reload, so column 4 has no title.
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|", "1|--|d.txt|4|"}));
    EXPECT_EQ(caption(), "Lumbrix V0.3 beta 1 - new.lbx");
}

TEST_F(SaveTest, CancelledSaveDialogsChangeNothing)
{
    dir.write("lbxsfx.dat", "STUB");
    start();
    addFile(dir.write("d.txt", "data"));
    const Rows before = rows();
    ui.expectSave(cancel(QStringLiteral("Save LBX-File")));
    form->SaveFileClick();
    ui.expectSave(cancel(kSaveAsTitle));
    form->SaveAsClick();
    ui.expectSave(cancel(kSfxTitle));
    form->MakeSfx1Click();
    EXPECT_EQ(rows(), before);
    EXPECT_FALSE(form->saved);
    EXPECT_TRUE(form->packetfile.empty());
    // Only d.txt and lbxsfx.dat are in the directory: no cancelled save wrote anything.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

TEST_F(SaveTest, DocumentWithoutEntriesWritesAnEmptyPacketOrTheStubAlone)
{
    dir.write("lbxsfx.dat", "STUB");
    start();
    ui.expectSave(choose(kSfxTitle, {q(dir.file("setup"))}));
    form->MakeSfx1Click();
    // With no entries the self-extractor is the stub alone.
    EXPECT_EQ(readBytes(dir.file("setup.exe")), "STUB");

    // Entries all marked for removal write nothing either.
    const std::string packet = dir.write("p.lbx", packetBytes(kTwo));
    form.reset();
    start({q(packet)});
    // Every entry marked deleted: the save writes an empty file, not none.
    form->StringGrid1->object(1)->deleted = true;
    form->StringGrid1->object(2)->deleted = true;
    form->saved = false;
    form->SaveFileClick();
    EXPECT_TRUE(fileExists(packet));
    EXPECT_EQ(readBytes(packet), "");
    // The reload of the empty file leaves the empty document, still named after the packet and
    // saved.
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|", "1||||"}));
    EXPECT_EQ(form->packetfile, packet);
    EXPECT_TRUE(form->saved);
}

// After New, column 4 has no title. Its values cannot be written as header
// lines (a line without a key would read back as a key of its own), and a
// packet save's reload would then lose them, so every save asks first: Yes
// leaves them out, No saves nothing.
class UntitledColumnTest : public SaveTest {
protected:
    void build()
    {
        dir.write("lbxsfx.dat", "STUB");
        start();
        form->NewFileClick();
        addFile(dir.write("d.txt", "data"));
        // Adds a sixth column, index 5, titled CUSTOMER: beside the untitled column 4.
        form->StringGrid1->setColCount(6);
        setCell(5, 0, "CUSTOMER:");
        setCell(5, 1, "c1");
    }

    void expectQuestion(EditorUi::Answer answer)
    {
        // The question shown before any save when the untitled column holds a value that would be
        // written.
        ui.expectConfirm(QStringLiteral("Values in the column without a header name cannot be saved.\n"
                                        "Save without them?"),
                         false, answer);
    }

    // The bytes a save must write when it leaves out the untitled column's value.
    const std::string expected = packetBytes({{"d.txt", "data", {{"CUSTOMER:", "c1"}}}});
};

TEST_F(UntitledColumnTest, NoSavesNothingAndKeepsTheDocument)
{
    build();
    setCell(4, 1, "orphan");
    const Rows before = rows();

    // Make Sfx, Save, and the save started by the unsaved-changes prompt each ask, and No stops
    // each one without writing.
    ui.expectSave(choose(kSfxTitle, {q(dir.file("setup"))}));
    expectQuestion(EditorUi::Answer::No);
    form->MakeSfx1Click();
    ui.expectSave(choose(QStringLiteral("Save LBX-File"), {q(dir.file("p"))}));
    expectQuestion(EditorUi::Answer::No);
    form->SaveFileClick();
    // The unsaved-changes prompt keeps the document when its save says No.
    ui.expectConfirm(QStringLiteral("File not saved - Do you want to save it?"), true, EditorUi::Answer::Yes);
    ui.expectSave(choose(QStringLiteral("Save LBX-File"), {q(dir.file("p"))}));
    expectQuestion(EditorUi::Answer::No);
    // The prompt's save was refused, so oktoquit returns false and keeps the document.
    EXPECT_FALSE(form->oktoquit());

    EXPECT_TRUE(ui.done());
    EXPECT_FALSE(fileExists(dir.file("setup.exe")));
    EXPECT_FALSE(fileExists(dir.file("p.lbx")));
    EXPECT_TRUE(leftovers().empty());
    EXPECT_EQ(rows(), before);
    EXPECT_FALSE(form->saved);
    EXPECT_EQ(form->packetfile, "");
}

TEST_F(UntitledColumnTest, YesSavesWithoutTheValues)
{
    build();
    setCell(4, 1, "orphan");

    ui.expectSave(choose(kSfxTitle, {q(dir.file("setup"))}));
    expectQuestion(EditorUi::Answer::Yes);
    form->MakeSfx1Click();
    EXPECT_EQ(readBytes(dir.file("setup.exe")), "STUB" + expected);
    // Make Sfx leaves the document as it is, so the left-out value stays in its cell.
    EXPECT_EQ(form->StringGrid1->cell(4, 1), "orphan");

    ui.expectSave(choose(QStringLiteral("Save LBX-File"), {q(dir.file("p"))}));
    expectQuestion(EditorUi::Answer::Yes);
    form->SaveFileClick();
    EXPECT_EQ(readBytes(dir.file("p.lbx")), expected);
    // The packet save's reload drops the left-out value, and CUSTOMER: moves into column 4.
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|CUSTOMER:", "1|--|d.txt|4|c1"}));
    EXPECT_TRUE(ui.done());
}

// Blanks write nothing, and an entry marked for removal is not written: no
// value would be lost, so nothing is asked.
TEST_F(UntitledColumnTest, NothingToLoseAsksNothing)
{
    build();
    setCell(4, 1, " \t ");
    addFile(dir.write("gone.txt", "x"));
    setCell(4, 2, "orphan");
    form->StringGrid1->object(2)->deleted = true;
    // Savefile is called directly: true writes a self-extractor with ".exe", false a packet with
    // ".lbx", and it returns true on success.
    ASSERT_TRUE(form->Savefile(dir.file("setup"), true));
    EXPECT_EQ(readBytes(dir.file("setup.exe")), "STUB" + expected);
    ASSERT_TRUE(form->Savefile(dir.file("p"), false));
    EXPECT_EQ(readBytes(dir.file("p.lbx")), expected);
}

// Every failing save: the message names the target and the reason, the
// target keeps its bytes, no temporary file stays behind, and the document,
// its name and its unsaved state are as they were.
struct Failure {
    // Used by PrintTo and as the generated test name.
    const char* name;
    // Breaks the save and returns the name to choose in Save As, or nothing
    // for a plain Save over the document's own packet.
    std::function<std::string(const TempDir& dir, TForm1& form, const std::string& added)> breakIt;
    // The reason the message gives below the target.
    std::function<std::string(const TempDir& dir, const std::string& added)> reason;
    // When set, a FileSizeLimit of 1536 KiB is in force during the save call.
    bool fillDisk = false;
};

// Lets googletest print a case by its name when a check fails.
void PrintTo(const Failure& c, std::ostream* os) { *os << c.name; }

class SaveFailureTest : public SaveTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(SaveFailureTest, LeavesTargetAndDocumentAsTheyWere)
{
    const Failure& failure = GetParam();
    const std::string packet = dir.write("p.lbx", packetBytes(kTwo));
    start({q(packet)});
    // 3 MiB of payload, twice the size limit, so a limited write fails part way.
    const std::string added = dir.write("added.bin", std::string(3 * 1024 * 1024, 'x'));
    addFile(added);
    setCell(5, 1, "edited");

    // Any change that breakIt makes to the document happens before the state to be preserved is
    // recorded.
    const std::string chosen = failure.breakIt(dir, *form, added);
    const std::string target = chosen.empty() ? packet : chosen + ".lbx";
    // The target's prior existence and bytes are recorded so the test can check they survive.
    const bool existed = std::filesystem::is_regular_file(target);
    const std::string previous = existed ? readBytes(target) : std::string();
    const Rows before = rows();
    if (!chosen.empty()) {
        ui.expectSave(choose(kSaveAsTitle, {q(chosen)}));
    }
    ui.expectError(QStringLiteral("Couldn't save ") + q(target) + QStringLiteral(":\n") +
                   q(failure.reason(dir, added)));
    {
        // Held only within this block, so the limit covers the save call alone.
        std::optional<FileSizeLimit> full;
        if (failure.fillDisk) {
            full.emplace(1536 * 1024);
        }
        if (chosen.empty()) {
            form->SaveFileClick();
        } else {
            form->SaveAsClick();
        }
    }
    // The document's own packet is unchanged whichever target was chosen.
    EXPECT_EQ(readBytes(packet), packetBytes(kTwo));
    EXPECT_EQ(std::filesystem::is_regular_file(target), existed);
    if (existed) {
        EXPECT_EQ(readBytes(target), previous);
    }
    EXPECT_TRUE(leftovers().empty());
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(form->packetfile, packet);
    EXPECT_FALSE(form->saved);
    // Save stays enabled because the document is still unsaved.
    EXPECT_TRUE(form->Save1->isEnabled());
    expectIdle();
}

// An empty name means a plain Save over the document's own packet.
std::string noName(const TempDir&, TForm1&, const std::string&) { return {}; }

INSTANTIATE_TEST_SUITE_P(
    Save, SaveFailureTest,
    ::testing::Values(
        Failure{"AddedFileVanished",
                [](const TempDir&, TForm1&, const std::string& added) {
                    // The added row's source is gone, so the save fails reading it.
                    std::filesystem::remove(added);
                    return std::string();
                },
                [](const TempDir&, const std::string& added) { return added + ": No such file or directory"; }},
        Failure{"SourcePacketVanished",
                [](const TempDir& dir, TForm1& form, const std::string&) {
                    const std::string other = dir.write("other.lbx", packetBytes({{"o", "123", {}}}));
                    // Gives the document a row read from other.lbx, then deletes that file so the
                    // save cannot read the row's bytes.
                    form.Loadfile(other);
                    form.UpdateScreen();
                    std::filesystem::remove(other);
                    return std::string();
                },
                [](const TempDir& dir, const std::string&) { return dir.file("other.lbx") + ": No such file or directory"; }},
        Failure{"SourceShorterThanItsLength",
                [](const TempDir&, TForm1&, const std::string& added) {
                    // Cut to 1000 bytes, shorter than the 3 MiB length the row records.
                    std::filesystem::resize_file(added, 1000);
                    return std::string();
                },
                [](const TempDir&, const std::string& added) { return added + ": file is shorter than the entry's length"; }},
        Failure{"DiskFillsUpPartWay", noName,
                [](const TempDir&, const std::string&) { return std::string("File too large"); }, true},
        Failure{"ExistingTargetFillsUpPartWay",
                [](const TempDir& dir, TForm1&, const std::string&) {
                    // An existing target whose content must survive the failed save.
                    dir.write("old.lbx", "previous content");
                    return dir.file("old");
                },
                [](const TempDir&, const std::string&) { return std::string("File too large"); }, true},
        Failure{"TargetDirectoryIsAFile",
                [](const TempDir& dir, TForm1&, const std::string&) { return dir.write("plain", "not a directory") + "/x"; },
                [](const TempDir&, const std::string&) { return std::string("Not a directory"); }},
        Failure{"TargetDirectoryMissing",
                [](const TempDir& dir, TForm1&, const std::string&) { return dir.file("missing/x"); },
                [](const TempDir&, const std::string&) { return std::string("No such file or directory"); }},
        Failure{"TargetIsADirectory",
                [](const TempDir& dir, TForm1&, const std::string&) {
                    // Choosing "folder" makes the target folder.lbx, which is a directory.
                    std::filesystem::create_directory(dir.file("folder.lbx"));
                    return dir.file("folder");
                },
                [](const TempDir&, const std::string&) { return std::string("Is a directory"); }}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

// The self-extracting save keeps the document as it is, so it must not
// replace a file that rows still read their bytes from.
TEST_F(SaveTest, MakeSfxRefusesToReplaceAFileTheDocumentReadsFrom)
{
    dir.write("lbxsfx.dat", "STUB");
    start();
    // The added file has the name Make Sfx will write, so writing there would destroy bytes a row
    // still reads.
    const std::string added = dir.write("setup.exe", "an added program");
    addFile(added);
    ui.expectSave(choose(kSfxTitle, {q(dir.file("setup"))}))
        .expectError(QStringLiteral("Couldn't save ") + q(added) +
                     QStringLiteral(":\nthe document still reads entries from this file"));
    form->MakeSfx1Click();
    EXPECT_EQ(readBytes(added), "an added program");
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(SaveTest, MakeSfxWithoutTheSelfExtractorFails)
{
    dir.write("lbxsfx.dat", "STUB");
    const std::string packet = dir.write("p.lbx", packetBytes(kTwo));
    start({q(packet)});
    ASSERT_TRUE(form->MakeSfx1->isEnabled());
    // The stub is removed after start, so Make Sfx is still offered but cannot read it.
    std::filesystem::remove(dir.file("lbxsfx.dat"));
    const std::string program = dir.write("setup.exe", "old program");
    ui.expectSave(choose(kSfxTitle, {q(dir.file("setup"))}))
        .expectError(QStringLiteral("Couldn't save ") + q(program) + QStringLiteral(":\n") +
                     q(dir.file("lbxsfx.dat")) + QStringLiteral(": No such file or directory"));
    form->MakeSfx1Click();
    EXPECT_EQ(readBytes(program), "old program");
    EXPECT_TRUE(leftovers().empty());
    // The menu item stays enabled after the failure.
    EXPECT_TRUE(form->MakeSfx1->isEnabled());
    expectIdle();
}

} // namespace
