/*
 * Lays the header lines of packet entries out as rows and columns. The constructor indexes the
 * given titles as named columns and as a queue of unnamed ones. setheader then picks a column for
 * each key, claims or adds that column, and stores the value in a row that grows only as far as
 * that column.
 */
#include "header_table.h"

#include <algorithm>

HeaderTable::HeaderTable(std::vector<std::string> titles) : titles_(std::move(titles))
{
    for (std::size_t c = 0; c < titles_.size(); ++c) {
        // Unnamed columns are collected in ascending order, which setheader relies on when it
        // takes the front one.
        if (titles_[c].empty()) {
            unnamed_.push_back(c);
        } else {
            columnOf_.emplace(titles_[c], c);
        }
    }
}

std::size_t HeaderTable::addRow()
{
    rows_.emplace_back();
    return rows_.size() - 1;
}

void HeaderTable::setheader(std::size_t row, const std::string& key, const std::string& value)
{
    // The leftmost column that is either named key or still unnamed.
    std::size_t column = titles_.size();
    // Example: with titles FILE:, "", INFO: and key "DATE:", there is no named match (column 3),
    // but unnamed column 1 is further left, so DATE: takes column 1.
    if (auto named = columnOf_.find(key); named != columnOf_.end()) {
        column = named->second;
    }
    if (!unnamed_.empty() && unnamed_.front() < column) {
        column = unnamed_.front();
        // A claimed unnamed column is gone for good; it now carries the key as its title.
        unnamed_.erase(unnamed_.begin());
    }
    if (column == titles_.size()) {
        // Neither a named nor an unnamed column exists, so one is added at the right end.
        titles_.emplace_back();
    }
    if (titles_[column] != key) {
        titles_[column] = key;
        auto [known, added] = columnOf_.emplace(key, column);
        if (!added) {
            // When the key already names a column further right, the index is moved to the
            // leftmost one, so later lines with that key land in the column just claimed.
            known->second = std::min(known->second, column);
        }
    }
    std::vector<std::string>& cells = rows_.at(row);
    if (cells.size() <= column) {
        // Rows stay as short as their rightmost value; cell() answers empty for positions beyond.
        cells.resize(column + 1);
    }
    // A second line with the same key in one row overwrites the earlier value.
    cells[column] = value;
}

const std::string& HeaderTable::cell(std::size_t row, std::size_t column) const
{
    static const std::string kEmpty;
    const std::vector<std::string>& cells = rows_.at(row);
    return column < cells.size() ? cells[column] : kEmpty;
}
