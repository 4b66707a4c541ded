/*
 * Checks how the editor form fills its grid from packet files: one named on the command line,
 * several picked through the Import dialog, and non-packet, missing or malformed input. Each test
 * writes packets into the scratch directory with packetBytes and starts the form, with or without
 * arguments. It then calls a handler and compares the grid rows, the document's packet name, its
 * saved flag and the record each row holds. Rows are compared as pipe-joined cells with the header
 * row first, so a header key new to the document appears as an extra field in every row.
 */
#include "editor_fixture.h"

#include <unistd.h>

namespace {

using Rows = std::vector<std::string>;

// The keys differ between the two entries. Only the first has CUSTOMER:, so the grid gains that
// column and leaves it blank in row 2. The second payload is built with an explicit length so its
// leading zero byte is kept.
const std::vector<EntrySpec> kTwo = {
    {"a.txt", "hello", {{"INFO:", "first"}, {"CUSTOMER:", "ACME"}}},
    {"b.bin", std::string("\0\1\2", 3), {{"INFO:", "second"}}},
};

TEST_F(EditorTest, CommandLineOpenShowsEveryEntry)
{
    // dir.write returns the full path of the file it wrote, which the form then receives as its
    // only argument.
    std::string packet = dir.write("two.lbx", packetBytes(kTwo));
    start({QString::fromStdString(packet)});
    // Entries read from a packet show status "--", and LEN: is the payload size in bytes: 5 for
    // "hello" and 3 for the three raw bytes.
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|INFO:|CUSTOMER:",
                            "1|--|a.txt|5|first|ACME",
                            "2|--|b.bin|3|second|"}));
    // Opening from the command line names the document after the packet, puts its base name in the
    // caption and counts as saved.
    EXPECT_EQ(form->packetfile, packet);
    EXPECT_EQ(caption(), "Lumbrix V0.3 beta 1 - two.lbx");
    EXPECT_TRUE(form->saved);
    // object(row) is the record behind a grid row; row 2 is the second entry.
    const TPack* b = form->StringGrid1->object(2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->sourcefile, packet);
    EXPECT_EQ(b->len, 3);
    EXPECT_EQ(b->info, "second");
    // The second payload is the last thing in the packet, so its offset is the packet size minus
    // its 3 bytes.
    EXPECT_EQ(b->offset, static_cast<std::int64_t>(packetBytes(kTwo).size()) - 3);
}

TEST_F(EditorTest, CommandLineOpenKeepsARelativePath)
{
    dir.write("rel.lbx", packetBytes(kTwo));
    // get_current_dir_name returns a malloc'd buffer, hence the free after the working directory
    // is restored.
    char* old = ::get_current_dir_name();
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    start({QStringLiteral("rel.lbx")});
    // The old directory is restored before the ASSERT below, so a failure there cannot leave later
    // tests running in the scratch directory.
    EXPECT_EQ(::chdir(old), 0);
    ::free(old);
    // The name is kept exactly as given on the command line, not made absolute, and the records
    // use the same relative name.
    EXPECT_EQ(form->packetfile, "rel.lbx");
    ASSERT_NE(form->StringGrid1->object(1), nullptr);
    EXPECT_EQ(form->StringGrid1->object(1)->sourcefile, "rel.lbx");
}

TEST_F(EditorTest, CommandLineWithTwoArgumentsOpensNothing)
{
    std::string packet = dir.write("two.lbx", packetBytes(kTwo));
    // With more than one argument nothing is opened, and the grid keeps the empty document: the
    // INFO: header and a blank row 1.
    start({QString::fromStdString(packet), QString::fromStdString(packet)});
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|INFO:", "1||||"}));
    EXPECT_EQ(caption(), "Lumbrix V0.3 beta 1 - Unnamed");
}

TEST_F(EditorTest, CommandLineNonPacketIsPassedOverSilently)
{
    // The text contains a FILE: line but not the packet's opening line. No error is expected here,
    // unlike the same case under Import.
    std::string other = dir.write("notes.txt", "FILE:x\r\n");
    start({QString::fromStdString(other)});
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|INFO:", "1||||"}));
    EXPECT_TRUE(form->packetfile.empty());
}

TEST_F(EditorTest, CommandLineMissingFileSaysSo)
{
    // The expectation is queued before start because the command-line load runs inside start.
    ui.expectError(QStringLiteral("Couldn't open file"));
    start({QString::fromStdString(dir.file("missing.lbx"))});
    EXPECT_TRUE(form->packetfile.empty());
}

TEST_F(EditorTest, ImportIntoTheEmptyDocumentFillsRowOne)
{
    std::string packet = dir.write("two.lbx", packetBytes(kTwo));
    start();
    // The callback sees the dialog state as the handler set it up; filling files and returning
    // true accepts the dialog.
    ui.expectOpen([&](FileDialogState& d) {
        EXPECT_EQ(d.title.toStdString(), "Import LBX-File");
        EXPECT_EQ(d.filter.toStdString(), "Lumbrix- Files|*.LBX");
        EXPECT_TRUE(d.initialDir.isEmpty());
        EXPECT_TRUE(d.multiSelect);
        EXPECT_TRUE(d.mustExist);
        d.files = {QString::fromStdString(packet)};
        return true;
    });
    form->Import1Click();
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|INFO:|CUSTOMER:",
                            "1|--|a.txt|5|first|ACME",
                            "2|--|b.bin|3|second|"}));
    // An import changes the document without naming it, so saved turns false, packetfile stays
    // empty and Save is enabled.
    EXPECT_FALSE(form->saved);
    EXPECT_TRUE(form->packetfile.empty());
    EXPECT_FALSE(form->OpenDialog1.multiSelect);
    EXPECT_TRUE(form->OpenDialog1.mustExist);
    EXPECT_TRUE(form->Save1->isEnabled());
}

TEST_F(EditorTest, ImportAppendsAfterExistingRowsInFileOrder)
{
    std::string first = dir.write("one.lbx", packetBytes({{"x", "1", {{"INFO:", "X"}}}}));
    std::string second = dir.write("two.lbx", packetBytes(kTwo));
    // The third packet has an empty payload and the only PART: key, which adds a sixth column at
    // the end.
    std::string third = dir.write("three.lbx", packetBytes({{"c", "", {{"PART:", "P1"}}}}));
    start({QString::fromStdString(first)});
    ui.expectOpen(choose(QStringLiteral("Import LBX-File"),
                         {QString::fromStdString(second), QString::fromStdString(third)}));
    form->Import1Click();
    // Imported entries follow the opened one in the order the files were chosen, numbered on from
    // 2. Columns are added in the order their keys are first met.
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|INFO:|CUSTOMER:|PART:",
                            "1|--|x|1|X||",
                            "2|--|a.txt|5|first|ACME|",
                            "3|--|b.bin|3|second||",
                            "4|--|c|0|||P1"}));
    // The document keeps the name of the packet opened first, while each record keeps the file it
    // was read from.
    EXPECT_EQ(form->packetfile, first);
    EXPECT_EQ(form->StringGrid1->object(4)->sourcefile, third);
    EXPECT_EQ(form->StringGrid1->object(1)->sourcefile, first);
}

TEST_F(EditorTest, ImportOfANonPacketNamesItAndStillCountsAsChange)
{
    std::string other = dir.write("notes.txt", "hello\r\n");
    start();
    // choose and expectError return the ui, so expectations chain in the order they must occur.
    // The message embeds the file's full path.
    ui.expectOpen(choose(QStringLiteral("Import LBX-File"), {QString::fromStdString(other)}))
        .expectError(QStringLiteral("Unknown File Format:\n") + QString::fromStdString(other) +
                     QStringLiteral("\nNo LBX- File!"));
    form->Import1Click();
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|INFO:", "1||||"}));
    // Nothing was added, yet the import still marks the document unsaved.
    EXPECT_FALSE(form->saved);
}

TEST_F(EditorTest, ImportOfAMissingFileShowsBothMessagesAndGoesOn)
{
    std::string packet = dir.write("two.lbx", packetBytes(kTwo));
    std::string missing = dir.file("gone.lbx");
    start();
    // The missing file gives two messages in turn, open failure then unknown format. The next file
    // is still imported: 3 rows are the header plus two entries.
    ui.expectOpen(choose(QStringLiteral("Import LBX-File"),
                         {QString::fromStdString(missing), QString::fromStdString(packet)}))
        .expectError(QStringLiteral("Couldn't open file"))
        .expectError(QStringLiteral("Unknown File Format:\n") + QString::fromStdString(missing) +
                     QStringLiteral("\nNo LBX- File!"));
    form->Import1Click();
    EXPECT_EQ(form->StringGrid1->rowCount(), 3);
}

TEST_F(EditorTest, ImportCancelledChangesNothing)
{
    start();
    ui.expectOpen(cancel(QStringLiteral("Import LBX-File")));
    form->Import1Click();
    // A cancelled import leaves the document saved and still restores the dialog's selection
    // options.
    EXPECT_TRUE(form->saved);
    EXPECT_FALSE(form->OpenDialog1.multiSelect);
    EXPECT_TRUE(form->OpenDialog1.mustExist);
}

TEST_F(EditorTest, ImportOfAnEmptyPacketAddsNothing)
{
    // Only the packet's opening line: a valid packet with no entries, so the grid stays at its
    // empty row.
    std::string empty = dir.write("magic.lbx", "LBXID:1.0\r\n");
    start();
    ui.expectOpen(choose(QStringLiteral("Import LBX-File"), {QString::fromStdString(empty)}));
    form->Import1Click();
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|INFO:", "1||||"}));
}

TEST_F(EditorTest, SetheaderFillsTheUnnamedColumnFourAfterClearpack)
{
    // The first entry uses lower-case "author:" and the second upper-case; both values land in one
    // AUTHOR: column.
    std::string packet = dir.write("p.lbx", packetBytes({{"a", "", {{"author:", "x"}}},
                                                         {"b", "", {{"INFO:", "i"}, {"AUTHOR:", "y"}}}}));
    start();
    // clearpack leaves column 4 without a title, so the first key read, AUTHOR:, takes it and
    // INFO: becomes column 5.
    form->clearpack();
    // Loadfile is called directly, without the menu handler's refresh, and returns true when the
    // packet was read.
    ASSERT_TRUE(form->Loadfile(packet));
    EXPECT_EQ(rows(), (Rows{"|Status|FILE:|LEN:|AUTHOR:|INFO:",
                            "1||a|0|x|",  // statuses and numbers come with the caller's refresh
                            "||b|0|y|i"}));
}

TEST_F(EditorTest, EntryWithoutInfoKeepsItsCellEmptyButRecordNamed)
{
    std::string packet = dir.write("p.lbx", packetBytes({{"only.txt", "", {}}}));
    start({QString::fromStdString(packet)});
    EXPECT_EQ(form->StringGrid1->cell(4, 1), "");
    // With no INFO: line the grid cell stays empty, while the record's info holds the entry's file
    // name.
    EXPECT_EQ(form->StringGrid1->object(1)->info, "only.txt");
}

TEST_F(EditorTest, NonUtf8ValuesShowAsWindows1252)
{
    std::string packet = dir.write("p.lbx", packetBytes({{"a", "", {{"CUSTOMER:", "M\xfcller & S\xf6hne"}}}}));
    start({QString::fromStdString(packet)});
    // Model row 0 is grid row 1 because the header row is not a model row; column 5 is CUSTOMER:.
    QAbstractItemModel* model = form->StringGrid1->model();
    EXPECT_EQ(model->data(model->index(0, 5), Qt::DisplayRole).toString(), QString::fromUtf8("Müller & Söhne"));
    // The cell keeps the raw bytes; only the displayed text is converted.
    EXPECT_EQ(form->StringGrid1->cell(5, 1), "M\xfcller & S\xf6hne");
}

TEST_F(EditorTest, MalformedPacketsOpenWithoutHarm)
{
    // The cases are an oversized LEN:, a negative LEN: followed by another opening line, a LEN:
    // beyond the remaining bytes, a line of 5000 colons, and zero bytes in a header line.
    const std::string cases[] = {
        "LBXID:1.0\r\nFILE:big\r\nLEN:99999999999999999999999\r\n\r\n",
        "LBXID:1.0\r\nFILE:neg\r\nLEN:-1\r\n\r\nLBXID:1.0\r\n",
        "LBXID:1.0\r\nFILE:cut\r\nLEN:100\r\n\r\nabc",
        "LBXID:1.0\r\n" + std::string(5000, ':') + "\r\n",
        std::string("LBXID:1.0\r\n\0\0\0\r\n", 16),
    };
    start();
    for (const std::string& bytes : cases) {
        std::string packet = dir.write("bad.lbx", bytes);
        form->clearpack();
        // The same file name is rewritten for each case. The checks are that Loadfile returns true
        // and that loading and redrawing both finish.
        EXPECT_TRUE(form->Loadfile(packet));
        form->UpdateScreen();
    }
}

} // namespace
