/*
 * Walks the entries of a packet over an InStream. start() checks the magic line, and each
 * readEntry() reads one header block, records where the entry's data begins and skips past that
 * data. The stream's position is the only state carried from one call to the next.
 */
#include "packet_walk.h"

#include "streams.h"

bool PacketWalker::start(std::int64_t packetStart)
{
    in_.seek(packetStart);
    readheader(in_, key_, value_, keyCase_);
    // The magic key is compared after the chosen case folding, so a lower-case magic line only
    // matches with KeyCase::Upper.
    return key_ == kMagicKey;
}

bool PacketWalker::hasEntry() const { return !in_.atEnd() && !in_.failed(); }

void PacketWalker::readEntry(TPack& entry, const LineHandler& onLine)
{
    std::int64_t lineStart = in_.position();
    while (readheader(in_, key_, value_, keyCase_)) {
        if (key_ == "INFO:") {
            // Several INFO: lines are joined with no separator.
            entry.info += value_;
        } else if (key_ == "LEN:") {
            // A LEN: value that is not plain digits gives 0, so no data is skipped for that entry.
            entry.len = val(value_);
        } else if (key_ == "FILE:") {
            entry.filename = value_;
        }
        if (onLine && key_ != kMagicKey) {
            onLine(key_, value_);
        }
        lineStart = in_.position();
    }
    // The empty line is a line of its own; at the end of the stream nothing is read.
    blockClosed_ = in_.position() > lineStart;
    if (entry.info.empty()) {
        entry.info = entry.filename;
    }
    entry.offset = in_.position();
    // Skipping may go past the end of the file; hasEntry() is then false and the walk stops.
    in_.skip(entry.len);
}
