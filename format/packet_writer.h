#pragma once

#include "tpack.h"

#include <string>
#include <utility>
#include <vector>

class OutStream;

using HeaderLines = std::vector<std::pair<std::string, std::string>>;

// Writes one entry in the written form of a packet: the magic line, FILE:,
// LEN:, the given header lines (key with its colon, then the value), the empty
// line, then exactly entry.len bytes copied in blocks from entry.sourcefile at
// entry.offset. Header values are written trimmed, line breaks inside them as
// blanks; empty values, and values under keys that would not read back as keys
// (empty, no final colon, a line break), are left out: they would corrupt the
// packet.
//
// False when the source cannot be opened or is short, or the output failed;
// error then says why, naming the source where it is at fault.
bool writeEntry(OutStream& out, const TPack& entry, const HeaderLines& headers, std::string& error);

// True for a key that reads back as itself: not empty, ends in its only colon,
// holds no line break.
bool isWritableKey(const std::string& key);
