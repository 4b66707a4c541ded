#pragma once

#include "Unit1.h"
#include "scripted_ui.h"
#include "temp_dir.h"
#include "text_codec.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// One entry as the tests build packets: name, data and header lines.
struct EntrySpec {
    std::string filename;
    std::string data;
    std::vector<std::pair<std::string, std::string>> headers;
};

// Bytes of a packet in the written form.
inline std::string packetBytes(const std::vector<EntrySpec>& entries)
{
    std::string out;
    for (const EntrySpec& e : entries) {
        out += "LBXID:1.0\r\nFILE:" + e.filename + "\r\nLEN:" + std::to_string(e.data.size()) + "\r\n";
        for (const auto& [k, v] : e.headers) {
            out += k + v + "\r\n";
        }
        out += "\r\n" + e.data;
    }
    return out;
}

// A fresh editor window per test, driven through the scripted seam. The
// program directory is the test's own scratch directory.
class EditorTest : public ::testing::Test {
protected:
    void start(const QStringList& args = {})
    {
        form = std::make_unique<TForm1>(ui, args, QString::fromStdString(dir.path()));
    }

    void TearDown() override { form.reset(); }

    // The grid as text: one string per row, cells joined by '|'.
    std::vector<std::string> rows() const
    {
        std::vector<std::string> out;
        const TSortGrid& g = *form->StringGrid1;
        for (int r = 0; r < g.rowCount(); ++r) {
            std::string line;
            for (int c = 0; c < g.colCount(); ++c) {
                line += (c ? "|" : "") + g.cell(c, r);
            }
            out.push_back(line);
        }
        return out;
    }

    std::string caption() const { return form->windowTitle().toStdString(); }

    TempDir dir;
    ScriptedUi ui;
    std::unique_ptr<TForm1> form;
};
