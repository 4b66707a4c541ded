// Make Sfx from end to end: a document built in the editor is written as a
// self-extracting program with the real lbxsfx.dat in front, and that program,
// run as its own process, gives back every file and the packet.
#include "editor_fixture.h"
#include "binary_data.h"
#include "run_program.h"

#include <filesystem>
#include <sys/stat.h>

namespace {

using Rows = std::vector<std::string>;

class MakeSfxEndToEndTest : public EditorTest {
protected:
    void SetUp() override
    {
        // The editor offers Make Sfx only when the self-extractor lies beside it at start.
        std::filesystem::copy_file(LBXSFX_DAT, dir.file("lbxsfx.dat"));
        std::filesystem::create_directory(dir.file("out"));
        std::filesystem::create_directory(dir.file("extracted"));
    }
};

TEST_F(MakeSfxEndToEndTest, TheProgramGivesBackTheDocumentsFilesAndPacket)
{
    const std::string bin = binaryData(3 * 1024 * 1024 + 17);
    const std::string emptyFile = dir.write("empty.dat", "");
    const std::string binFile = dir.write("data.bin", bin);
    const std::string imported = dir.write(
        "in.lbx", packetBytes({{"sub\\x.txt", "x text\r\n", {{"INFO:", "ex"}, {"CUSTOMER:", "Globex"}}},
                               {"../y.txt", "why not", {{"INFO:", "why"}, {"PART:", "7"}}}}));
    start();
    ASSERT_TRUE(form->MakeSfx1->isEnabled());

    ui.expectOpen(choose(QStringLiteral("Import LBX-File"), {QString::fromStdString(imported)}));
    form->Import1Click();
    // Both added files go in above the imported entries.
    ui.expectOpen(choose(QStringLiteral("Add File into Packet"),
                         {QString::fromStdString(emptyFile), QString::fromStdString(binFile)}));
    form->AddFileClick();
    form->StringGrid1->setCell(4, 1, "  binary ");
    form->StringGrid1->setCell(5, 1, "ACME");
    form->StringGrid1->setCell(4, 2, "nothing in it");
    const Rows document = {
        "|Status|FILE:|LEN:|INFO:|CUSTOMER:|PART:",
        "1|-E|data.bin|3145745|  binary |ACME|",
        "2|-E|empty.dat|0|nothing in it||",
        "3|--|sub\\x.txt|8|ex|Globex|",
        "4|--|../y.txt|7|why||7",
    };
    ASSERT_EQ(rows(), document);

    ui.expectSave(choose(QStringLiteral("Generate self extracting LBX-File.."),
                         {QString::fromStdString(dir.file("out/setup"))}));
    form->MakeSfx1Click();
    ASSERT_TRUE(ui.done());

    // The stub byte for byte, then exactly the packet a packet save writes.
    const std::string packet = packetBytes({
        {"data.bin", bin, {{"INFO:", "binary"}, {"CUSTOMER:", "ACME"}}},
        {"empty.dat", "", {{"INFO:", "nothing in it"}}},
        {"sub\\x.txt", "x text\r\n", {{"INFO:", "ex"}, {"CUSTOMER:", "Globex"}}},
        {"../y.txt", "why not", {{"INFO:", "why"}, {"PART:", "7"}}},
    });
    const std::string sfx = dir.file("out/setup.exe");
    EXPECT_EQ(readBytes(sfx), readBytes(LBXSFX_DAT) + packet);
    struct stat st {};
    ASSERT_EQ(::stat(sfx.c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IXUSR, 0u) << std::oct << st.st_mode;
    // Make Sfx leaves the document as it was.
    EXPECT_EQ(rows(), document);
    EXPECT_FALSE(form->saved);

    RunResult list = runProgram(dir, {sfx, "--list"}, false);
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out,
              "3145745\tdata.bin\tbinary\n"
              "0\tempty.dat\tnothing in it\n"
              "8\tsub\\\\x.txt\tex\n"
              "7\t../y.txt\twhy\n");

    // Output names only: nothing lands in a subdirectory or beside the target.
    RunResult all = runProgram(dir, {sfx, "--extract-all", dir.file("extracted")}, false);
    EXPECT_EQ(all.status, 0) << all.err;
    const std::vector<std::pair<std::string, std::string>> files = {
        {"data.bin", bin}, {"empty.dat", ""}, {"x.txt", "x text\r\n"}, {"y.txt", "why not"}};
    for (const auto& [name, data] : files) {
        EXPECT_TRUE(fileExists(dir.file("extracted/" + name))) << name;
        EXPECT_EQ(readBytes(dir.file("extracted/" + name)), data) << name;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("extracted")), {}), 4);
    EXPECT_FALSE(fileExists(dir.file("y.txt")));

    // The packet written out again opens in the editor with the same entries.
    const std::string copy = dir.file("copy.lbx");
    RunResult out = runProgram(dir, {sfx, "--extract-packet", copy}, false);
    EXPECT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(readBytes(copy), packet);
    form->clearpack();
    ASSERT_TRUE(form->Loadfile(copy));
    form->UpdateScreen();
    EXPECT_EQ(rows(), (Rows{
                          "|Status|FILE:|LEN:|INFO:|CUSTOMER:|PART:",
                          "1|--|data.bin|3145745|binary|ACME|",
                          "2|--|empty.dat|0|nothing in it||",
                          "3|--|sub\\x.txt|8|ex|Globex|",
                          "4|--|../y.txt|7|why||7",
                      }));
}

} // namespace
