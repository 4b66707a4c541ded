#pragma once

#include "tpack.h"

#include <string>

class InStream;

// The name an entry is written under inside a directory: its stored name
// without directory parts. Empty when that leaves nothing that names a file
// of its own there ("", ".", "..", or a name holding a NUL byte).
std::string safeOutputName(const TPack& entry);

// True when the packet holds all of the entry's data bytes.
bool dataIsComplete(const TPack& entry, const InStream& packet);
