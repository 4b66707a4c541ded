#pragma once

#include <cstdint>
#include <string>

// One entry of a packet. The data bytes are never held here: the record only
// says in which file they lie and where.
struct TPack {
    std::string sourcefile;  // file that holds the data (editor only)
    std::string info;        // joined INFO: values, or the file name when there are none
    std::string filename;    // value of the FILE: line
    std::int64_t len = 0;    // data length in bytes
    std::int64_t offset = 0; // position of the first data byte in sourcefile; 0 = added from disk
    bool deleted = false;    // marked for removal at the next save (editor only)
};
