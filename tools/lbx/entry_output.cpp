/*
 * Guards used before writing an entry: a usable output name and data that lies within the packet.
 */
#include "entry_output.h"

#include "streams.h"
#include "viewing.h"

std::string safeOutputName(const TPack& entry)
{
    std::string name = outputName(entry.filename);
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos) {
        return {};
    }
    return name;
}

bool dataIsComplete(const TPack& entry, const InStream& packet)
{
    // Compares len with size minus offset, never offset plus len, so no sum can overflow.
    return entry.len >= 0 && entry.offset <= packet.size() && entry.len <= packet.size() - entry.offset;
}
