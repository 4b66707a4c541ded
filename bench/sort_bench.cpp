// Sorting a document of 100,000 entries by a title click, offscreen, in the
// real window: by a header column and by "LEN:" (lengths compare as text),
// each both ways. The time covers the sort, the renumbering and the repaint.
#include "Unit1.h"
#include "bench_support.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

double timedClick(TForm1& form, int col)
{
    const auto start = std::chrono::steady_clock::now();
    form.StringGrid1->titleClicked(col, Qt::LeftButton);
    QApplication::processEvents();
    return seconds(start);
}

} // namespace

int main(int argc, char** argv)
{
    const int entries = argc > 1 ? std::atoi(argv[1]) : 100000;
    useOffscreenByDefault();
    QApplication app(argc, argv);

    namespace fs = std::filesystem;
    const fs::path work = fs::temp_directory_path() / "lumbrix-bench-sort";
    fs::remove_all(work);
    fs::create_directories(work);

    // Customers repeat, so the stable order of equal texts is exercised too.
    const std::string packet = (work / "big.lbx").string();
    {
        std::ofstream out(packet, std::ios::binary);
        for (int i = 0; i < entries; ++i) {
            const std::string name = "drawing-" + std::to_string(i) + ".dwg";
            const std::string data(static_cast<std::size_t>(i * 7919 % 5000), 'x');
            out << "LBXID:1.0\r\nFILE:" << name << "\r\nLEN:" << data.size() << "\r\n"
                << "INFO:Drawing number " << i << "\r\nCUSTOMER:Customer " << (i * 31 % 977) << "\r\n\r\n"
                << data;
        }
    }

    SilentUi ui;
    TForm1 form(ui, {QString::fromStdString(packet)}, QString::fromStdString(work.string()));
    form.resize(1000, 700);
    form.show();
    QApplication::processEvents();
    const int customerCol = TForm1::kFirstHeaderCol + 1;

    std::printf("entries                       %d\n", form.StringGrid1->rowCount() - 1);
    // The first click on a column sorts ascending, the second descending.
    std::printf("by CUSTOMER:, ascending       %.3f s\n", timedClick(form, customerCol));
    std::printf("by CUSTOMER:, descending      %.3f s\n", timedClick(form, customerCol));
    std::printf("by LEN:, ascending            %.3f s\n", timedClick(form, TForm1::kLenCol));
    std::printf("by LEN:, descending           %.3f s\n", timedClick(form, TForm1::kLenCol));
    std::printf("target                        < 0.300 s each\n");
    fs::remove_all(work);
    return 0;
}
