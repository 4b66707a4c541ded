/*
 * Implements the program-file side shared by the window and the command line. openSelf opens the
 * file for the run, Loadfile walks the packet's header lines into entries, and copyRange copies a
 * byte range of that same stream into a new file. copyRange seeks before it reads, so it does not
 * depend on where Loadfile or an earlier copy left the stream.
 */
#include "sfx_image.h"

#include "packet_walk.h"
#include "payload.h"
#include "viewing.h"

#include <cerrno>
#include <cstring>

bool SfxImage::openSelf(const std::string& path) { return exestream.open(path); }

bool SfxImage::Loadfile()
{
    // Cleared first, so a failed load leaves no stale entries.
    entries.clear();
    if (!exestream.isOpen()) {
        return false;
    }
    PacketWalker walker(exestream, KeyCase::Keep);
    if (!walker.start(PAYLOAD_OFFSET)) {
        return false;
    }
    while (walker.hasEntry()) {
        // Appended before its block is read: a remainder holding just an empty
        // line still shows as one more entry.
        TPack& entry = entries.emplace_back();
        walker.readEntry(entry);
    }
    return true;
}

std::int64_t SfxImage::packetLength() const { return exestream.size() - PAYLOAD_OFFSET; }

bool SfxImage::copyRange(const std::string& name, std::int64_t position, std::int64_t count, Target target)
{
    copyError_.clear();
    OutStream out;
    if (target == Target::ViewingCopy) {
        if (!createViewingCopy(name, out)) {
            copyError_ = std::strerror(errno);
            return false;
        }
    } else if (!out.create(name)) {
        copyError_ = out.error();
        return false;
    }
    // Checked only after the output file is made, so this failure still leaves an empty file
    // behind.
    if (count < 0 || !exestream.isOpen()) {
        copyError_ = "the program file holds no data for it";
        out.close();
        return false;
    }
    exestream.seek(position);
    bool copied = copyBytes(exestream, count, out);
    bool closed = out.close();
    if (copied && closed) {
        return true;
    }
    // The cause is picked in this order: write error, then read error, else the program file ended
    // early.
    if (out.failed()) {
        copyError_ = out.error();
    } else if (exestream.failed()) {
        copyError_ = "reading the program file: " + exestream.error();
    } else {
        copyError_ = "the packet ends before the data does";
    }
    return false;
}
