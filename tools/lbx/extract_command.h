#pragma once

#include <string>
#include <vector>

struct ExtractOptions {
    std::string packet;
    std::vector<std::string> names; // empty: every entry
    std::string directory = ".";
};

// `lbx extract`: entries into a directory under their output names.
int runExtract(const ExtractOptions& options);

struct CatOptions {
    std::string packet;
    std::string name;
};

// `lbx cat`: one entry's bytes to standard output.
int runCat(const CatOptions& options);
