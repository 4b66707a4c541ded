// Feeds arbitrary bytes to the packet walk, in both key-case variants and
// from two start positions. Any crash, hang or runaway allocation is a bug.
#include "packet_walk.h"
#include "streams.h"

#include <cstddef>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int fd = ::memfd_create("walk", MFD_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    std::size_t done = 0;
    while (done < size) {
        ssize_t put = ::write(fd, data + done, size - done);
        if (put <= 0) {
            ::close(fd);
            return 0;
        }
        done += static_cast<std::size_t>(put);
    }
    for (KeyCase keyCase : {KeyCase::Upper, KeyCase::Keep}) {
        for (std::int64_t start : {std::int64_t{0}, std::int64_t{3}}) {
            InStream in;
            if (!in.adopt(::dup(fd))) {
                continue;
            }
            PacketWalker walker(in, keyCase);
            if (!walker.start(start)) {
                continue;
            }
            std::int64_t lastPosition = -1;
            while (walker.hasEntry()) {
                TPack entry;
                std::size_t lines = 0;
                walker.readEntry(entry, [&](const std::string&, const std::string&) { ++lines; });
                // The walk must always move forward.
                if (in.position() <= lastPosition || entry.len < 0 || entry.offset < 0) {
                    __builtin_trap();
                }
                lastPosition = in.position();
            }
        }
    }
    ::close(fd);
    return 0;
}
