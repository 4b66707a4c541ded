// Packing files into a packet with the editor's Save (offscreen), against
// `cat` of the same files into one file and `tar -cf` of them. Every output
// is flushed to disk (the save does that itself; the others through `sync`),
// all in the same directory. Prints the median of three runs of each (and
// the runs), the ratios, and the editor's peak memory before and after saving.
//
//   bench_save [files] [KiB per file]     (default 1000 files of 512 KiB)
#include "Unit1.h"
#include "bench_support.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

double peakMegabytes()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Seconds the action takes; false from the action aborts the benchmark.
double timed(const std::function<bool()>& action)
{
    const auto start = std::chrono::steady_clock::now();
    if (!action()) {
        std::fprintf(stderr, "benchmark step failed\n");
        std::exit(1);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool shell(const std::string& command) { return std::system(command.c_str()) == 0; }

// The files as the editor's rows, the way Add puts them in: whole files on
// disk, not yet in a packet.
void fillDocument(TForm1& form, const std::vector<std::string>& files)
{
    TSortGrid& grid = *form.StringGrid1;
    TSortGrid::Batch batch(grid);
    grid.setRowCount(static_cast<int>(files.size()) + 1);
    grid.setCell(TForm1::kFirstHeaderCol, 0, "INFO:");
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const std::string name = fs::path(files[i]).filename().string();
        const auto size = static_cast<std::int64_t>(fs::file_size(files[i]));
        grid.setObject(row, std::make_unique<TPack>(TPack{files[i], name, name, size, 0, false}));
        grid.setCell(TForm1::kFileCol, row, name);
        grid.setCell(TForm1::kLenCol, row, std::to_string(size));
        grid.setCell(TForm1::kFirstHeaderCol, row, "File number " + std::to_string(i));
    }
    form.saved = false;
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    const std::size_t kib = argc > 2 ? static_cast<std::size_t>(std::atoi(argv[2])) : 512;
    useOffscreenByDefault();
    QApplication app(argc, argv);

    const fs::path work = fs::temp_directory_path() / "lumbrix-bench-save";
    fs::remove_all(work);
    fs::create_directories(work / "files");

    std::vector<std::string> files;
    {
        std::mt19937 random(42);
        std::string data(kib * 1024, '\0');
        for (int i = 0; i < count; ++i) {
            for (char& c : data) {
                c = static_cast<char>(random() & 0xff);
            }
            char name[32];
            std::snprintf(name, sizeof name, "part-%05d.bin", i);
            files.push_back((work / "files" / name).string());
            std::ofstream(files.back(), std::ios::binary) << data;
        }
    }
    ::sync();

    const std::string dir = work.string();
    const std::string packet = (work / "packed.lbx").string();
    const std::string catOut = (work / "packed.cat").string();
    const std::string tarOut = (work / "packed.tar").string();

    SilentUi ui;
    const double peakBefore = peakMegabytes();
    std::vector<double> saveTimes;
    std::vector<double> catTimes;
    std::vector<double> tarTimes;
    // Each run takes the three in another order, so that none of them always
    // follows the same one (and the disk work it left behind).
    const std::vector<std::function<void()>> steps = {
        [&] {
            {
                TForm1 form(ui, {}, QString::fromStdString(dir));
                fillDocument(form, files);
                saveTimes.push_back(timed([&] { return form.Savefile(packet, false); }));
            }
            fs::remove(packet);
        },
        [&] {
            catTimes.push_back(timed([&] {
                return shell("cd '" + dir + "/files' && cat part-*.bin > '" + catOut + "' && sync '" + catOut + "'");
            }));
            fs::remove(catOut);
        },
        [&] {
            tarTimes.push_back(timed([&] {
                return shell("tar -cf '" + tarOut + "' -C '" + dir + "/files' . && sync '" + tarOut + "'");
            }));
            fs::remove(tarOut);
        },
    };
    for (std::size_t run = 0; run < 3; ++run) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            steps[(run + i) % steps.size()]();
        }
    }
    const double peakAfter = peakMegabytes();

    const double save = median(saveTimes);
    const double cat = median(catTimes);
    const double tar = median(tarTimes);
    std::printf("files                   %d of %zu KiB (%.0f MiB)\n", count, kib,
                static_cast<double>(count) * static_cast<double>(kib) / 1024.0);
    const auto show = [](const char* label, double value, const std::vector<double>& all) {
        std::printf("%-23s %.3f s   (runs: %.3f %.3f %.3f)\n", label, value, all[0], all[1], all[2]);
    };
    show("save in editor + fsync", save, saveTimes);
    show("cat + sync", cat, catTimes);
    show("tar -cf + sync", tar, tarTimes);
    std::printf("ratio save / cat        %.2f (target <= 1.25)\n", save / cat);
    std::printf("ratio save / tar        %.2f\n", save / tar);
    std::printf("editor peak memory      %.1f MB before saving, %.1f MB after\n", peakBefore, peakAfter);
    fs::remove_all(work);
    return 0;
}
