#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Header values per file from a spreadsheet saved as CSV (RFC 4180): the
// first column names the file, the header row names the keys of the other
// columns, normalised as the header-name dialog does ("Part No" becomes
// "PARTNO:").
struct Metadata {
    struct Row {
        std::string file;
        std::vector<std::string> values; // one per key; missing cells are empty
        std::size_t row = 0;             // record number in the file, the header row being 1
    };
    std::vector<std::string> keys;
    std::vector<Row> rows;
};

// False, with error saying where and why, when the file cannot be read, is
// not well-formed CSV, names a key twice or not at all, or has a row with
// more cells than the header row or without a file name. Rows whose cells are
// all empty are passed over.
bool readMetadataCsv(const std::string& path, Metadata& metadata, std::string& error);

// Why a normalised key cannot be a user's header, or empty when it can.
std::string headerKeyProblem(const std::string& key);
