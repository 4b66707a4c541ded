#pragma once

#include "metadata_csv.h"
#include "packet_writer.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

// Which header lines each new entry gets: values for every file from
// `--header KEY=VALUE`, and values per file from a metadata CSV, where a
// non-empty cell wins over the common value. Keys come in the order the
// editor would write its columns: "INFO:" first, as its first header
// column, then the others in the order they were first named.
class HeaderPlan {
public:
    // A usage fault (no '=', a key that cannot be a header, a key given
    // twice) leaves the plan as it was and returns false with error set.
    bool addCommonValue(const std::string& keyValue, std::string& error);

    // A file named in two rows makes the metadata ambiguous: false with error set.
    bool addMetadata(Metadata metadata, std::string& error);

    // The lines for a file given on the command line as path, stored as
    // storedName. A metadata row names the file by either.
    HeaderLines linesFor(const std::string& path, const std::string& storedName);

    // Metadata rows that named none of the files, in file order.
    std::vector<const Metadata::Row*> unusedRows() const;

private:
    void addKey(const std::string& key);

    std::vector<std::string> keys_;
    std::map<std::string, std::string> common_;
    Metadata metadata_;
    std::unordered_map<std::string, std::size_t> rowOfFile_;
    std::vector<bool> rowUsed_;
};
