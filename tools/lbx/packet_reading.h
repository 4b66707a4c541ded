#pragma once

#include "tpack.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Called for each header line but the magic line: the index of the entry it
// belongs to, the key (upper-cased as the editor reads it) and the value.
using EntryLineHandler = std::function<void(std::size_t entry, const std::string& key, const std::string& value)>;

// Called once an entry's header block has been read, with its index and record.
using EntryHandler = std::function<void(std::size_t entry, TPack& record)>;

// Walks the packet file at path the way the editor reads it (keys
// upper-cased); each record's sourcefile is path. False, with error saying
// why, when the file cannot be read or holds no packet.
bool walkEntries(const std::string& path, const EntryLineHandler& onLine, const EntryHandler& onEntry,
                 std::string& error);

// Every entry's record, in packet order.
bool readEntries(const std::string& path, std::vector<TPack>& entries, std::string& error);

// Indexes of the entries that a name given on the command line picks: its
// stored file name or its output name (without directory parts) is the name.
std::vector<std::size_t> entriesNamed(const std::vector<TPack>& entries, const std::string& name);
