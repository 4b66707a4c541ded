#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

// The header values of a packet laid out as the editor's table shows them:
// one row per entry, one column per key. Columns are the editor's from
// "FILE:" on (its status column is not kept here); setheader fills them by the
// editor's rule, so a listing shows exactly the columns and cells the editor
// shows for the same packet.
class HeaderTable {
public:
    // The titles the editor starts with; an empty title is an unnamed column
    // that the first key without a column of its own takes over.
    static std::vector<std::string> startTitles() { return {"FILE:", "LEN:", "INFO:"}; }

    explicit HeaderTable(std::vector<std::string> titles = startTitles());

    // Appends an empty row and returns its index.
    std::size_t addRow();

    // Puts the value into the first column whose title is the key or is
    // empty, adding a column at the right end when there is none, and
    // writes the key as that column's title.
    void setheader(std::size_t row, const std::string& key, const std::string& value);

    const std::vector<std::string>& titles() const { return titles_; }
    std::size_t rowCount() const { return rows_.size(); }
    // Empty for a cell that no header line reached.
    const std::string& cell(std::size_t row, std::size_t column) const;

private:
    std::vector<std::string> titles_;
    std::unordered_map<std::string, std::size_t> columnOf_;  // leftmost column of each title
    std::vector<std::size_t> unnamed_;                        // columns without a title, ascending
    std::deque<std::vector<std::string>> rows_; // grows without moving the rows it has
};
