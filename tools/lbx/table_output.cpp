/*
 * Renders a HeaderTable as aligned text, CSV or JSON. Plain and CSV output walk the title row and
 * then every entry row through forEachRow, showing each cell as its own bytes when they are valid
 * UTF-8 and as utf8ForDisplay's conversion otherwise. Plain output makes two passes: one to find
 * the column widths and one to write.
 */
#include "table_output.h"

#include "display_text.h"

#include <csv.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The text as shown: the stored bytes themselves when they are UTF-8 (no
// copy), else their conversion, kept in scratch.
const std::string& shown(const std::string& bytes, std::string& scratch)
{
    if (isValidUtf8(bytes)) {
        return bytes;
    }
    scratch = utf8ForDisplay(bytes);
    return scratch;
}

// Characters on screen, counted as UTF-8 code points.
std::size_t shownWidth(const std::string& text)
{
    // Counts the bytes that are not UTF-8 continuation bytes, one per code point; a wide character
    // still counts as one.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Hands writeRow a cell accessor for the title row, then for each entry row.
template <typename RowWriter>
void forEachRow(const HeaderTable& table, RowWriter writeRow)
{
    writeRow([&table](std::size_t c) -> const std::string& { return table.titles()[c]; });
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        writeRow([&table, r](std::size_t c) -> const std::string& { return table.cell(r, c); });
    }
}

} // namespace

void writePlainTable(std::FILE* out, const HeaderTable& table)
{
    const std::size_t columns = table.titles().size();
    std::string scratch;
    std::vector<std::size_t> widths(columns, 0);
    forEachRow(table, [&](auto cellAt) {
        for (std::size_t c = 0; c < columns; ++c) {
            // Each column's width is its widest cell, the title included.
            widths[c] = std::max(widths[c], shownWidth(shown(cellAt(c), scratch)));
        }
    });
    std::string line;
    forEachRow(table, [&](auto cellAt) {
        line.clear();
        for (std::size_t c = 0; c < columns; ++c) {
            const std::string& text = shown(cellAt(c), scratch);
            line += text;
            if (c + 1 < columns) {
                // Pads to the column width plus two blanks: a width of 6 and the text abc give
                // five spaces.
                line.append(widths[c] - shownWidth(text) + 2, ' ');
            }
        }
        // No trailing blanks where the last columns are empty.
        line.erase(line.find_last_not_of(' ') + 1);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), out);
    });
}

void writeCsvTable(std::FILE* out, const HeaderTable& table)
{
    const std::size_t columns = table.titles().size();
    std::string scratch;
    forEachRow(table, [&](auto cellAt) {
        for (std::size_t c = 0; c < columns; ++c) {
            if (c > 0) {
                std::fputc(',', out);
            }
            const std::string& text = shown(cellAt(c), scratch);
            // csv_fwrite writes the field in quotes, doubling any quote inside it.
            csv_fwrite(out, text.data(), text.size());
        }
        // CR LF ends every record, the title row included.
        std::fputs("\r\n", out);
    });
}

void writeJsonTable(std::FILE* out, const HeaderTable& table)
{
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        for (std::size_t c = 0; c < table.titles().size(); ++c) {
            // Titles and cells both pass through utf8ForDisplay, without the valid-UTF-8 shortcut;
            // ordered_json keeps the members in column order.
            entry[utf8ForDisplay(table.titles()[c])] = utf8ForDisplay(table.cell(r, c));
        }
        entries.push_back(std::move(entry));
    }
    // dump(2) indents by two spaces, with one member per line.
    std::string text = entries.dump(2);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), out);
}
