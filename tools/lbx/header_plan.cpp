/*
 * Builds each new entry's header lines from two sources. addCommonValue and addMetadata fill the
 * key order, the common values and a file-to-row index. linesFor then looks each file up by path
 * and then by stored name, marks that row used, and emits one line per key, empty where neither
 * source gives a value. unusedRows is only meaningful once linesFor has been called for every
 * file.
 */
#include "header_plan.h"

#include "header_line.h"
#include "header_name.h"

#include <algorithm>

void HeaderPlan::addKey(const std::string& key)
{
    // Keeps keys unique; "INFO:" goes to the front when it is first added, so it leads even if
    // other keys were named before it.
    if (std::find(keys_.begin(), keys_.end(), key) != keys_.end()) {
        return;
    }
    if (key == "INFO:") {
        keys_.insert(keys_.begin(), key);
    } else {
        keys_.push_back(key);
    }
}

bool HeaderPlan::addCommonValue(const std::string& keyValue, std::string& error)
{
    std::size_t equals = keyValue.find('=');
    if (equals == std::string::npos) {
        error = "--header " + keyValue + ": expected KEY=VALUE";
        return false;
    }
    // The key is normalised before the duplicate check, so two spellings that normalise alike
    // count as naming it twice.
    std::string key = normaliseHeaderName(keyValue.substr(0, equals));
    if (std::string problem = headerKeyProblem(key); !problem.empty()) {
        error = "--header " + keyValue + ": the key " + problem;
        return false;
    }
    if (common_.count(key) != 0) {
        error = "--header " + keyValue + ": " + key + " is given twice";
        return false;
    }
    common_[key] = keyValue.substr(equals + 1);
    addKey(key);
    return true;
}

bool HeaderPlan::addMetadata(Metadata metadata, std::string& error)
{
    for (std::size_t i = 0; i < metadata.rows.size(); ++i) {
        const Metadata::Row& row = metadata.rows[i];
        // emplace keeps the first row for a repeated file name, and that row's number goes into
        // the error.
        auto [known, added] = rowOfFile_.emplace(row.file, i);
        if (!added) {
            error = "the metadata name \"" + row.file + "\" in rows " +
                    std::to_string(metadata.rows[known->second].row) + " and " + std::to_string(row.row);
            // Clearing undoes the names indexed so far in this call, and the return comes before
            // any key is added.
            rowOfFile_.clear();
            return false;
        }
    }
    for (const std::string& key : metadata.keys) {
        addKey(key);
    }
    rowUsed_.assign(metadata.rows.size(), false);
    metadata_ = std::move(metadata);
    return true;
}

HeaderLines HeaderPlan::linesFor(const std::string& path, const std::string& storedName)
{
    const Metadata::Row* row = nullptr;
    // A match on the command-line path wins over a match on the stored name.
    auto found = rowOfFile_.find(path);
    if (found == rowOfFile_.end()) {
        found = rowOfFile_.find(storedName);
    }
    if (found != rowOfFile_.end()) {
        row = &metadata_.rows[found->second];
        rowUsed_[found->second] = true;
    }

    HeaderLines lines;
    for (const std::string& key : keys_) {
        std::string value;
        if (auto common = common_.find(key); common != common_.end()) {
            value = common->second;
        }
        if (row != nullptr) {
            auto column = std::find(metadata_.keys.begin(), metadata_.keys.end(), key);
            if (column != metadata_.keys.end()) {
                const std::string& cell = row->values[static_cast<std::size_t>(column - metadata_.keys.begin())];
                // A cell that is empty after trimControls keeps the common value: with --header
                // customer=ACME and an empty customer cell, the line gets ACME.
                if (!trimControls(cell).empty()) {
                    value = cell;
                }
            }
        }
        lines.emplace_back(key, value);
    }
    return lines;
}

std::vector<const Metadata::Row*> HeaderPlan::unusedRows() const
{
    std::vector<const Metadata::Row*> unused;
    for (std::size_t i = 0; i < metadata_.rows.size(); ++i) {
        if (!rowUsed_[i]) {
            unused.push_back(&metadata_.rows[i]);
        }
    }
    return unused;
}
