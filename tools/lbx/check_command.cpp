/*
 * Implements lbx check. It walks the packet's header blocks with PacketWalker from position 0 and
 * collects a fault for each entry that has no LEN: or a malformed one, a header that is not
 * closed, or data past the end. It then prints the faults and a summary line. A read error,
 * whether at the start or found after the walk, ends the run with kExitFailure and prints no fault
 * list.
 */
#include "check_command.h"

#include "exit_codes.h"
#include "header_line.h"
#include "packet_walk.h"
#include "streams.h"

#include <cstdio>
#include <optional>
#include <vector>

namespace {

// What one header block said about its entry's length, beyond the record.
struct BlockFacts {
    std::int64_t start = 0;
    bool hasFile = false;
    std::optional<std::string> lenText; // the last LEN: value
    bool closed = true;
};

bool isLength(const std::string& text)
{
    // val gives 0 for anything but plain digits within range; "0" itself is fine.
    return !text.empty() && (val(text) != 0 || text.find_first_not_of('0') == std::string::npos);
}

std::string entryName(std::size_t number, const TPack& entry)
{
    return "entry " + std::to_string(number) + " \"" + entry.filename + "\"";
}

} // namespace

int runCheck(const std::string& packet)
{
    InStream in;
    if (!in.open(packet)) {
        report(packet + ": " + in.error());
        return kExitFailure;
    }
    PacketWalker walker(in, KeyCase::Upper);
    if (!walker.start(0)) {
        if (in.failed()) {
            report(packet + ": " + in.error());
        } else {
            std::printf("%s: not a packet: its first line is not LBXID:\n", packet.c_str());
        }
        return kExitFailure;
    }

    std::vector<std::string> faults;
    std::size_t entries = 0;
    while (walker.hasEntry()) {
        BlockFacts block;
        block.start = in.position();
        TPack entry;
        // The callback sees every key and value of the block; only FILE: and LEN: matter here, and
        // a repeated LEN: overwrites the earlier one.
        walker.readEntry(entry, [&](const std::string& key, const std::string& value) {
            if (key == "FILE:") {
                block.hasFile = true;
            } else if (key == "LEN:") {
                block.lenText = value;
            }
        });
        block.closed = walker.blockClosed();

        bool last = !walker.hasEntry();
        // A final block with neither FILE: nor LEN: is counted as trailing bytes, not as an entry;
        // a block starting at position 30 of a 32-byte file gives "2 bytes after the last entry".
        if (last && !block.hasFile && !block.lenText) {
            // Nothing of an entry: bytes behind the last one (a stray line end, a tail of junk).
            faults.push_back(std::to_string(in.size() - block.start) + " bytes after the last entry, from position " +
                             std::to_string(block.start));
            break;
        }
        ++entries;
        std::string name = entryName(entries, entry);
        if (!block.lenText) {
            faults.push_back(name + ": no LEN: line; read as length 0");
        } else if (!isLength(*block.lenText)) {
            faults.push_back(name + ": malformed length \"" + *block.lenText + "\"; read as 0");
        }
        if (!block.closed) {
            faults.push_back(name + ": the file ends inside its header, before the empty line");
        } else if (entry.offset > in.size() || entry.len > in.size() - entry.offset) {
            faults.push_back(name + ": its data runs past the end: " + std::to_string(entry.len) + " bytes declared, " +
                             std::to_string(in.size() - entry.offset) + " left");
        }
    }
    // Read errors during the walk are checked only here, after the loop, and they replace the
    // fault report.
    if (in.failed()) {
        report(packet + ": " + in.error());
        return kExitFailure;
    }

    for (const std::string& fault : faults) {
        std::printf("%s: %s\n", packet.c_str(), fault.c_str());
    }
    if (faults.empty()) {
        std::printf("%s: %zu entries, no faults\n", packet.c_str(), entries);
        return kExitOk;
    }
    std::printf("%s: %zu entries, %zu faults\n", packet.c_str(), entries, faults.size());
    return kExitFailure;
}
