// Opening a packet of 100,000 entries in the editor (load, fill the grid, fit
// the columns), offscreen, against `tar -tvf` over a tar of the same files.
// Prints both times, their ratio and the editor's peak memory.
#include "Unit1.h"
#include "bench_support.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>

int main(int argc, char** argv)
{
    // The entry count comes from the first argument when one is given; a non-numeric argument
    // makes atoi return 0, which gives an empty packet and an empty tar.
    const int entries = argc > 1 ? std::atoi(argv[1]) : 100000;
    // This must run before QApplication is built, because the Qt platform is chosen while the
    // application object is constructed.
    useOffscreenByDefault();
    QApplication app(argc, argv);

    namespace fs = std::filesystem;
    const fs::path work = fs::temp_directory_path() / "lumbrix-bench-open";
    // Leftovers from an earlier run are deleted first, so the packet and the tar hold only this
    // run's files.
    fs::remove_all(work);
    fs::create_directories(work / "files");

    // The same files twice: as a packet, and on disk for tar.
    const std::string packet = (work / "big.lbx").string();
    {
        std::ofstream out(packet, std::ios::binary);
        for (int i = 0; i < entries; ++i) {
            const std::string name = "drawing-" + std::to_string(i) + ".dwg";
            const std::string data = "data of " + name + "\n";
            // Each entry is a set of CRLF-ended header lines, then a blank line, then LEN bytes of
            // data. For i = 3 the name is drawing-3.dwg, the data is "data of drawing-3.dwg\n" (22
            // bytes, so LEN:22), and the customer is Customer 3.
            out << "LBXID:1.0\r\nFILE:" << name << "\r\nLEN:" << data.size() << "\r\n"
                << "INFO:Drawing number " << i << "\r\nCUSTOMER:Customer " << (i % 97) << "\r\n"
                << "PARTNUMBER:P-" << (i * 7919 % 100000) << "\r\n\r\n" << data;
            // The same bytes are also written as a separate file, so tar archives exactly what the
            // packet holds.
            std::ofstream(work / "files" / name, std::ios::binary) << data;
        }
    }
    const std::string tarFile = (work / "big.tar").string();
    // The archive is built from "." inside the files directory, so it lists the bare names and no
    // directory prefix.
    const std::string makeTar = "tar -cf '" + tarFile + "' -C '" + (work / "files").string() + "' .";
    if (std::system(makeTar.c_str()) != 0) {
        std::fprintf(stderr, "tar -cf failed\n");
        return 1;
    }

    SilentUi ui;
    auto start = std::chrono::steady_clock::now();
    // The packet is handed to the constructor, so the measured time covers everything the form
    // does before the constructor returns.
    TForm1 form(ui, {QString::fromStdString(packet)}, QString::fromStdString(work.string()));
    const double openTime = seconds(start);
    // Grid row 0 holds the titles, so subtracting one leaves the number of entry rows.
    const int rows = form.StringGrid1->rowCount() - 1;

    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // Peak usage is read before tar runs; tar is a child started by system(), so RUSAGE_SELF would
    // not count it anyway.
    const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;

    start = std::chrono::steady_clock::now();
    // The listing goes to /dev/null, so printing to the terminal is not part of the tar time.
    const std::string listTar = "tar -tvf '" + tarFile + "' > /dev/null";
    if (std::system(listTar.c_str()) != 0) {
        std::fprintf(stderr, "tar -tvf failed\n");
        return 1;
    }
    const double tarTime = seconds(start);

    std::printf("entries                 %d (rows shown: %d)\n", entries, rows);
    std::printf("open in editor          %.3f s\n", openTime);
    std::printf("tar -tvf                %.3f s\n", tarTime);
    std::printf("ratio editor / tar      %.2f\n", openTime / tarTime);
    std::printf("editor peak memory      %.1f MB\n", peakMb);
    // The early failure returns skip this cleanup; the remove_all at the start of the next run
    // clears what they leave behind.
    fs::remove_all(work);
    return 0;
}
