#pragma once

#include "editor_fixture.h"
#include "file_size_limit.h"
#include "viewing.h"

#include <QApplication>
#include <QProgressBar>

#include <filesystem>

// Helpers for the saving and prompt tests.
class SaveTest : public EditorTest {
protected:
    // Puts a file from disk into the document as Add does: a new row at the
    // bottom (or the empty first row) whose record points at the whole file.
    void addFile(const std::string& path)
    {
        TSortGrid& g = *form->StringGrid1;
        const int row = g.object(1) == nullptr ? 1 : g.rowCount();
        if (g.rowCount() <= row) {
            g.setRowCount(row + 1);
        }
        const std::string name = fileNamePart(path);
        const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path));
        g.setObject(row, std::make_unique<TPack>(TPack{path, name, name, size, 0, false}));
        g.setCell(TForm1::kFileCol, row, name);
        g.setCell(TForm1::kLenCol, row, std::to_string(size));
        form->UpdateScreen();
        form->saved = false;
        form->setbuttons();
    }

    void setCell(int col, int row, const std::string& text) { form->StringGrid1->setCell(col, row, text); }

    // Temporary save files ("ht...") left anywhere under the scratch directory.
    std::vector<std::string> leftovers() const
    {
        std::vector<std::string> found;
        for (const auto& item : std::filesystem::recursive_directory_iterator(dir.path())) {
            if (item.path().filename().string().rfind("ht", 0) == 0) {
                found.push_back(item.path().string());
            }
        }
        return found;
    }

    // The wait cursor and the progress bar are back to normal.
    void expectIdle() const
    {
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(form->ProgressBar1->value(), 0);
    }
};
