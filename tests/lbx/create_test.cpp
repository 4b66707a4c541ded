// lbx create and lbx sfx: what they write and what they refuse.

#include "payload.h"
#include "run_lbx.h"

#include <filesystem>
#include <sys/stat.h>

namespace {

// Builds 70000 bytes of (i * 7919) % 256. The multiplier is odd, so every run of 256 bytes passes
// through all byte values, including zero, CR and LF.
std::string binaryBytes()
{
    std::string bytes;
    for (int i = 0; i < 70000; ++i) {
        bytes.push_back(static_cast<char>((i * 7919) % 256));
    }
    return bytes;
}

TEST(LbxCreate, RoundTripCreateListExtractByteForByte)
{
    TempDir dir;
    const std::vector<std::pair<std::string, std::string>> files = {
        {"a.txt", "hello"}, {"empty", ""}, {"data.bin", binaryBytes()}, {"crlf.txt", "line\r\n\r\nLBXID:1.0\r\n"}};
    std::vector<std::string> args = {"create", dir.file("p.lbx")};
    for (const auto& [name, bytes] : files) {
        args.push_back(dir.write(name, bytes));
    }
    args.insert(args.end(), {"--header", "info=drawing", "--header", "Customer=ACME"});
    RunResult created = runLbx(args);
    ASSERT_EQ(created.status, 0) << created.err;
    // A successful create prints nothing on standard output.
    EXPECT_EQ(created.out, "");

    RunResult listed = runLbx({"list", "--csv", dir.file("p.lbx")});
    ASSERT_EQ(listed.status, 0) << listed.err;
    // Header keys come back upper-cased with a colon, so Customer becomes CUSTOMER:. Every entry
    // carries every header, and INFO: comes before the others.
    EXPECT_EQ(listed.out, "\"FILE:\",\"LEN:\",\"INFO:\",\"CUSTOMER:\"\r\n"
                          "\"a.txt\",\"5\",\"drawing\",\"ACME\"\r\n"
                          "\"empty\",\"0\",\"drawing\",\"ACME\"\r\n"
                          "\"data.bin\",\"70000\",\"drawing\",\"ACME\"\r\n"
                          "\"crlf.txt\",\"19\",\"drawing\",\"ACME\"\r\n");

    std::filesystem::create_directory(dir.file("out"));
    RunResult extracted = runLbx({"extract", dir.file("p.lbx"), "-C", dir.file("out")});
    ASSERT_EQ(extracted.status, 0) << extracted.err;
    for (const auto& [name, bytes] : files) {
        EXPECT_EQ(readBytes(dir.file("out/" + name)), bytes) << name;
    }

    // cat writes the named entry's bytes to standard output unchanged.
    RunResult cat = runLbx({"cat", dir.file("p.lbx"), "data.bin"});
    EXPECT_EQ(cat.status, 0);
    EXPECT_EQ(cat.out, binaryBytes());
}

TEST(LbxCreate, WritesTheEditorsFormInfoFirst)
{
    TempDir dir;
    std::string a = dir.write("a.txt", "hello");
    RunResult r = runLbx({"create", dir.file("p.lbx"), a, "--header", "part=  7 ", "--header", "info=demo",
                          "--header", "blank=  "});
    ASSERT_EQ(r.status, 0) << r.err;
    // INFO: is written before PART: even though it was given after it. "  7 " is trimmed to "7",
    // and the blank-only header is left out.
    EXPECT_EQ(readBytes(dir.file("p.lbx")), "LBXID:1.0\r\nFILE:a.txt\r\nLEN:5\r\nINFO:demo\r\nPART:7\r\n\r\nhello");
}

TEST(LbxCreate, RefusedInputLeavesTheTargetAsItWas)
{
    TempDir dir;
    std::string ok = dir.write("ok", "x");
    std::filesystem::create_directory(dir.file("folder"));
    // The refused inputs are names with CR or LF, a leading blank or trailing tab, a directory, a
    // missing file and a path ending in a slash. Each reason must show on standard error.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {dir.write("evil\r\nLEN:99", "x"), "line break"},
        {dir.write("evil\nFILE:..", "x"), "line break"},
        {dir.write(" lead", "x"), "blank or control"},
        {dir.write("tab\t", "x"), "blank or control"},
        {dir.file("folder"), "not a regular file"},
        {dir.file("missing"), "No such file"},
        {dir.file("folder") + "/", "does not name a file"},
    };
    for (const auto& [path, why] : refused) {
        std::string target = dir.write("p.lbx", "old");
        RunResult r = runLbx({"create", target, ok, path});
        EXPECT_EQ(r.status, 1) << path;
        EXPECT_TRUE(contains(r.err, why)) << r.err;
        // A single refused input fails the whole create, and the target keeps "old".
        EXPECT_EQ(readBytes(target), "old") << path;
    }
    // Seven entries are expected: ok, folder, the four odd-named inputs and p.lbx, so no temporary
    // survives.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 7) << "no temporary file left";
}

TEST(LbxCreate, UsageFaultsExitWithTwo)
{
    TempDir dir;
    std::string a = dir.write("a", "x");
    // The usage faults are: no input files, a header without "=", the key "-", the reserved keys
    // file and len, and keys that differ only in case. The list also has two list formats at once,
    // an unknown command and no arguments.
    const std::vector<std::vector<std::string>> cases = {
        {"create", dir.file("p.lbx")},
        {"create", dir.file("p.lbx"), a, "--header", "novalue"},
        {"create", dir.file("p.lbx"), a, "--header", "-=x"},
        {"create", dir.file("p.lbx"), a, "--header", "file=x"},
        {"create", dir.file("p.lbx"), a, "--header", "len=1"},
        {"create", dir.file("p.lbx"), a, "--header", "a=1", "--header", "A=2"},
        {"list", dir.file("p.lbx"), "--csv", "--json"},
        {"frobnicate"},
        {},
    };
    for (const auto& args : cases) {
        RunResult r = runLbx(args);
        EXPECT_EQ(r.status, 2) << ::testing::PrintToString(args);
        EXPECT_FALSE(r.err.empty());
    }
    // No usage fault gets as far as creating the packet.
    EXPECT_FALSE(fileExists(dir.file("p.lbx")));
}

TEST(LbxCreate, HeaderOptionDoesNotSwallowTheFiles)
{
    TempDir dir;
    std::string a = dir.write("a", "1");
    std::string b = dir.write("b", "22");
    // --header takes exactly one argument, so a and b after it are still input files. The listing
    // shows an empty INFO: column for them.
    RunResult r = runLbx({"create", dir.file("p.lbx"), "--header", "k=v", a, b});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(runLbx({"list", "--csv", dir.file("p.lbx")}).out,
              "\"FILE:\",\"LEN:\",\"INFO:\",\"K:\"\r\n\"a\",\"1\",\"\",\"v\"\r\n\"b\",\"2\",\"\",\"v\"\r\n");
}

// lbx finds lbxsfx.dat beside its own program file, so each case runs a copy
// of lbx in a directory of its own.
class LbxSfx : public ::testing::Test {
protected:
    // Each case gets a fresh, executable copy of the program in programDir, so the stub is looked
    // up there and nowhere else.
    void SetUp() override
    {
        std::filesystem::copy_file(LBX_PROGRAM, programDir.file("lbx"));
        ::chmod(programDir.file("lbx").c_str(), 0755);
    }
    RunResult run(const std::vector<std::string>& args) { return runProgram(programDir.file("lbx"), args); }

    TempDir programDir;
    TempDir work;
};

TEST_F(LbxSfx, StubThenTheSamePacketAsCreateExecutable)
{
    std::string stub(static_cast<std::size_t>(PAYLOAD_OFFSET), '\0');
    // The stub is PAYLOAD_OFFSET bytes long and begins with the ELF magic.
    stub.replace(0, 4, "\x7f" "ELF");
    programDir.write("lbxsfx.dat", stub);
    std::string a = work.write("a.txt", "hello");
    std::string b = work.write("b.bin", binaryBytes());

    RunResult sfx = run({"sfx", work.file("setup.exe"), a, b, "--header", "info=demo"});
    ASSERT_EQ(sfx.status, 0) << sfx.err;
    ASSERT_EQ(run({"create", work.file("p.lbx"), a, b, "--header", "info=demo"}).status, 0);
    // The output is the stub followed, byte for byte, by what create writes for the same inputs,
    // and all three execute bits are set.
    EXPECT_EQ(readBytes(work.file("setup.exe")), stub + readBytes(work.file("p.lbx")));
    struct stat st {};
    ASSERT_EQ(::stat(work.file("setup.exe").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0111, 0111u);
}

TEST_F(LbxSfx, FoundThroughASymbolicLinkToTheProgram)
{
    programDir.write("lbxsfx.dat", std::string(static_cast<std::size_t>(PAYLOAD_OFFSET), 'S'));
    std::filesystem::create_symlink(programDir.file("lbx"), work.file("lbx-link"));
    std::string a = work.write("a", "x");
    // When run through a link in work, the stub is still found beside the real program, and the
    // leading 'S' bytes show that it was used.
    RunResult r = runProgram(work.file("lbx-link"), {"sfx", work.file("s.exe"), a});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readBytes(work.file("s.exe")).substr(0, 3), "SSS");
}

TEST_F(LbxSfx, MissingOrWrongSizedStubWritesNothing)
{
    std::string a = work.write("a", "x");
    RunResult missing = run({"sfx", work.file("s.exe"), a});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(contains(missing.err, "lbxsfx.dat")) << missing.err;

    programDir.write("lbxsfx.dat", "too short");
    RunResult shortStub = run({"sfx", work.file("s.exe"), a});
    EXPECT_EQ(shortStub.status, 1);
    // A stub of the wrong size is refused with a message naming the expected size, and no output
    // file is left.
    EXPECT_TRUE(contains(shortStub.err, std::to_string(PAYLOAD_OFFSET))) << shortStub.err;
    EXPECT_FALSE(fileExists(work.file("s.exe")));
}

} // namespace
