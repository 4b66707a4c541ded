#include "table_output.h"

#include "display_text.h"

#include <csv.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Characters on screen, counted as UTF-8 code points.
std::size_t shownWidth(const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::vector<std::vector<std::string>> shownRows(const HeaderTable& table)
{
    std::vector<std::vector<std::string>> rows;
    rows.reserve(table.rowCount() + 1);
    rows.emplace_back();
    for (const std::string& title : table.titles()) {
        rows.back().push_back(utf8ForDisplay(title));
    }
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        rows.emplace_back();
        for (std::size_t c = 0; c < table.titles().size(); ++c) {
            rows.back().push_back(utf8ForDisplay(table.cell(r, c)));
        }
    }
    return rows;
}

} // namespace

void writePlainTable(std::FILE* out, const HeaderTable& table)
{
    std::vector<std::vector<std::string>> rows = shownRows(table);
    std::vector<std::size_t> widths(table.titles().size(), 0);
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            widths[c] = std::max(widths[c], shownWidth(row[c]));
        }
    }
    std::string line;
    for (const auto& row : rows) {
        line.clear();
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            if (c + 1 < row.size()) {
                line.append(widths[c] - shownWidth(row[c]) + 2, ' ');
            }
        }
        // No trailing blanks where the last columns are empty.
        line.erase(line.find_last_not_of(' ') + 1);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), out);
    }
}

void writeCsvTable(std::FILE* out, const HeaderTable& table)
{
    for (const auto& row : shownRows(table)) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) {
                std::fputc(',', out);
            }
            csv_fwrite(out, row[c].data(), row[c].size());
        }
        std::fputs("\r\n", out);
    }
}

void writeJsonTable(std::FILE* out, const HeaderTable& table)
{
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        for (std::size_t c = 0; c < table.titles().size(); ++c) {
            entry[utf8ForDisplay(table.titles()[c])] = utf8ForDisplay(table.cell(r, c));
        }
        entries.push_back(std::move(entry));
    }
    std::string text = entries.dump(2);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), out);
}
