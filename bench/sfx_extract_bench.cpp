// Prints how fast a self-extracting program unpacks and starts:
//  1. --extract-all of 1,000 files of 512 KiB against tar -xf of a tar of the
//     same files, in the same run on the same file system (target: at most
//     1.1 x the tar time);
//  2. start-up to a listed window for 10,000 entries (target: under 0.5 s;
//     needs an X display, skipped without one).
// Usage: bench_sfx_extract [work directory]   (default: the temp directory)
#include "Unit1.h"
#include "packet_writer.h"
#include "streams.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <chrono>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// 1000 files of 512 KiB each, so every copy of the data (sources, self-extractor, tar, each
// extraction) is about 500 MiB.
constexpr int kFiles = 1000;
constexpr std::size_t kFileSize = 512 * 1024;
constexpr int kStartupEntries = 10000;
// Each extraction runs this many times, and only the fastest time of each tool is kept.
constexpr int kRounds = 3;

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A non-zero exit status ends the whole benchmark and prints the command that failed.
void runOrDie(const std::string& command)
{
    if (std::system(command.c_str()) != 0) {
        std::cerr << "failed: " << command << '\n';
        std::exit(1);
    }
}

// The time is wall-clock time and includes starting the shell that system() runs.
double timeCommand(const std::string& command)
{
    auto start = std::chrono::steady_clock::now();
    runOrDie(command);
    return seconds(std::chrono::steady_clock::now() - start);
}

// A self-extracting program holding the files of `sources`, written as the
// editor's Make Sfx writes it.
void writeSfx(const std::string& path, const std::vector<std::string>& sources)
{
    // The output begins as a copy of the file named by LBXSFX_DAT, and the entries are appended
    // after its bytes.
    runOrDie("cp '" + std::string(LBXSFX_DAT) + "' '" + path + "'");
    // O_APPEND makes every write land after the copied bytes, whatever the stream's own position
    // is.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
    OutStream out;
    out.adopt(fd);
    for (const std::string& source : sources) {
        TPack entry;
        entry.sourcefile = source;
        // Only the base name is stored in the entry, so the entry extracts without the source
        // directories.
        entry.filename = fs::path(source).filename().string();
        entry.len = static_cast<std::int64_t>(fs::file_size(source));
        std::string error;
        // Each entry carries one extra header, INFO:, on top of what writeEntry writes from the
        // TPack.
        if (!writeEntry(out, entry, {{"INFO:", "bench file " + entry.filename}}, error)) {
            std::cerr << error << '\n';
            std::exit(1);
        }
    }
    // A failure when the stream closes ends the run and prints the path with the stream's error
    // text.
    if (!out.close()) {
        std::cerr << path << ": " << out.error() << '\n';
        std::exit(1);
    }
    // owner_all replaces the mode with read, write and execute for the owner only, so the command
    // further down can run the file directly.
    fs::permissions(path, fs::perms::owner_all);
}

void extractBenchmark(const fs::path& work)
{
    fs::path src = work / "src";
    fs::create_directories(src);
    std::vector<std::string> sources;
    std::string block(kFileSize, '\0');
    for (int i = 0; i < kFiles; ++i) {
        // Every 64th byte is set from the file and offset numbers, so the files differ from each
        // other. For i = 1 the bytes at 0, 64 and 128 become 1, 65 and 129, truncated to char.
        for (std::size_t k = 0; k < block.size(); k += 64) {
            block[k] = static_cast<char>(i + k);
        }
        std::string path = (src / ("file" + std::to_string(i) + ".bin")).string();
        std::ofstream(path, std::ios::binary).write(block.data(), static_cast<std::streamsize>(block.size()));
        sources.push_back(path);
    }
    std::string sfx = (work / "files.exe").string();
    std::string tar = (work / "files.tar").string();
    writeSfx(sfx, sources);
    runOrDie("tar -cf '" + tar + "' -C '" + src.string() + "' .");
    // The sources are deleted once both archives exist, so both tools start from their archive
    // alone.
    fs::remove_all(src);

    // Both start above any plausible time, so the first round's result always becomes the best.
    double bestSfx = 1e9;
    double bestTar = 1e9;
    // Each round extracts into newly created directories and deletes them afterwards, so no round
    // overwrites files left by an earlier one.
    for (int round = 0; round < kRounds; ++round) {
        fs::path outSfx = work / "out-sfx";
        fs::path outTar = work / "out-tar";
        fs::create_directories(outSfx);
        fs::create_directories(outTar);
        bestSfx = std::min(bestSfx, timeCommand("'" + sfx + "' --extract-all '" + outSfx.string() + "'"));
        bestTar = std::min(bestTar, timeCommand("tar -xf '" + tar + "' -C '" + outTar.string() + "'"));
        fs::remove_all(outSfx);
        fs::remove_all(outTar);
    }
    std::printf("extract %d files of %zu KiB (best of %d, %s)\n", kFiles, kFileSize / 1024, kRounds,
                work.string().c_str());
    std::printf("  lbxsfx --extract-all  %.3f s\n", bestSfx);
    std::printf("  tar -xf               %.3f s\n", bestTar);
    std::printf("  ratio                 %.2f x tar (target <= 1.10)\n", bestSfx / bestTar);
}

// This UI answers every dialog with an empty optional, as if it were cancelled, and sends messages
// to stderr, so the start-up run never blocks.
class SilentUi : public UiSeam {
public:
    void message(const std::string& text) override { std::cerr << "message: " << text << '\n'; }
    std::optional<std::string> saveFile(const SaveDialogSettings&) override { return std::nullopt; }
    std::optional<std::string> chooseDirectory() override { return std::nullopt; }
    int openWithShell(const std::string&) override { return 42; }
};

void startupBenchmark(const fs::path& work)
{
    // A null name makes XOpenDisplay use the DISPLAY environment variable.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::printf("start-up with %d entries: skipped, no X display (set DISPLAY or run under Xvfb)\n",
                    kStartupEntries);
        return;
    }
    // FLTK is given the connection that is already open, so it does not open a second one.
    fl_open_display(display);

    std::string source = (work / "small.txt").string();
    std::ofstream(source) << "x";
    // All 10,000 entries read the same one-byte file, which keeps the archive small while the list
    // stays long.
    std::vector<std::string> sources(kStartupEntries, source);
    std::string sfx = (work / "many.exe").string();
    writeSfx(sfx, sources);

    SilentUi ui;
    auto start = std::chrono::steady_clock::now();
    TForm1 form(ui, sfx);
    form.show();
    // Events are pumped in 1 ms steps until the window reports that it is shown.
    while (!form.shown()) {
        Fl::wait(0.001);
    }
    // Pending drawing is flushed before the clock stops, so the listed window's output is counted.
    Fl::flush();
    double elapsed = seconds(std::chrono::steady_clock::now() - start);
    // The entry count printed comes from the form, which confirms that every entry was listed.
    std::printf("start-up to a listed window, %zu entries: %.3f s (target < 0.5)\n", form.entries.size(), elapsed);
}

} // namespace

int main(int argc, char** argv)
{
    fs::path base = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
    std::string pattern = (base / "lbxsfx-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX with a unique suffix and creates the directory; it writes into
    // the string's own buffer.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror(pattern.c_str());
        return 1;
    }
    fs::path work = pattern;
    extractBenchmark(work);
    // Start-up is measured second and in the same work directory; without a display it only prints
    // that it was skipped.
    startupBenchmark(work);
    fs::remove_all(work);
    return 0;
}
