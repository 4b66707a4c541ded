/*
 * Reads a packet's entries through PacketWalker with upper-cased keys, handing each header line
 * and then each finished record to callbacks. readEntries and entriesNamed build the in-memory
 * list and the name lookup that extract and cat use.
 */
#include "packet_reading.h"

#include "packet_walk.h"
#include "streams.h"
#include "viewing.h"

bool walkEntries(const std::string& path, const EntryLineHandler& onLine, const EntryHandler& onEntry,
                 std::string& error)
{
    InStream in;
    if (!in.open(path)) {
        error = path + ": " + in.error();
        return false;
    }
    PacketWalker walker(in, KeyCase::Upper);
    if (!walker.start(0)) {
        // A failed start without a read error means the opening line does not mark a packet.
        error = in.failed() ? path + ": " + in.error() : path + ": not a packet (its first line is not LBXID:)";
        return false;
    }
    for (std::size_t index = 0; walker.hasEntry(); ++index) {
        TPack entry;
        // Without a line handler the walker reads the records alone.
        if (onLine) {
            walker.readEntry(entry, [&](const std::string& key, const std::string& value) { onLine(index, key, value); });
        } else {
            walker.readEntry(entry);
        }
        entry.sourcefile = path;
        onEntry(index, entry);
    }
    // A read error during the walk is reported here even if entries were already handed on.
    if (in.failed()) {
        error = path + ": " + in.error();
        return false;
    }
    return true;
}

bool readEntries(const std::string& path, std::vector<TPack>& entries, std::string& error)
{
    return walkEntries(path, {}, [&](std::size_t, TPack& entry) { entries.push_back(std::move(entry)); }, error);
}

std::vector<std::size_t> entriesNamed(const std::vector<TPack>& entries, const std::string& name)
{
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].filename == name || outputName(entries[i].filename) == name) {
            found.push_back(i);
        }
    }
    return found;
}
