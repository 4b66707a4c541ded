#pragma once

#include "header_line.h"
#include "tpack.h"

#include <cstdint>
#include <functional>
#include <string>

class InStream;

// Walks the entries of a packet: a magic line at the start, then header
// blocks each followed by its data, which is skipped, never read.
//
//   PacketWalker walker(stream, KeyCase::Upper);
//   if (!walker.start(0)) { not a packet }
//   while (walker.hasEntry()) { TPack p; walker.readEntry(p, onLine); }
//
// Every iteration consumes at least one byte and positions only move forward,
// so a walk ends on any input.
class PacketWalker {
public:
    using LineHandler = std::function<void(const std::string& key, const std::string& value)>;

    PacketWalker(InStream& in, KeyCase keyCase) : in_(in), keyCase_(keyCase) {}

    // Positions the stream at the packet's first byte and reads the magic
    // line. False when its key is not "LBXID:": no packet there.
    bool start(std::int64_t packetStart);

    // True while bytes are left for another entry.
    bool hasEntry() const;

    // Reads one header block into the record (FILE:, LEN:, INFO: as the
    // format defines them), sets offset to the first data byte and skips the
    // data. Every line but the magic line also goes to onLine, in file order.
    void readEntry(TPack& entry, const LineHandler& onLine = {});

    // False when the stream ended before the empty line that closes the
    // block just read: its header was cut off.
    bool blockClosed() const { return blockClosed_; }

private:
    InStream& in_;
    KeyCase keyCase_;
    std::string key_;
    std::string value_;
    bool blockClosed_ = false;
};

inline constexpr const char* kMagicKey = "LBXID:";
inline constexpr const char* kMagicLine = "LBXID:1.0";
