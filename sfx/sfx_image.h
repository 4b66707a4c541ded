#pragma once

#include "streams.h"
#include "tpack.h"

#include <cstdint>
#include <string>
#include <vector>

// The self-extracting program's own file and the entries of the packet that
// lies behind the program image. Shared by the window and the command line;
// it knows nothing of either, so it reports failures as text and shows none.
class SfxImage {
public:
    // Opens the program file for the whole run (on Linux /proc/self/exe).
    bool openSelf(const std::string& path);

    // Reads the entry list from PAYLOAD_OFFSET on: header lines only, the data
    // is skipped. Keys are compared as stored, case included. False when the
    // first key there is not "LBXID:"; entries then stays empty.
    bool Loadfile();

    // How copyRange makes its file: Replace empties an existing file of that
    // name and writes into it; ViewingCopy makes a fresh file as the viewing
    // copies of both programs are made (createViewingCopy).
    enum class Target { Replace, ViewingCopy };

    // Writes count bytes of the program file, from position on, into a new
    // file of that name. False when the file cannot be created or written,
    // or the program file ends first; the file then keeps what was written,
    // and copyError() says why.
    bool copyRange(const std::string& name, std::int64_t position, std::int64_t count,
                   Target target = Target::Replace);
    const std::string& copyError() const { return copyError_; }

    // Bytes behind the program image: the packet as the editor wrote it.
    std::int64_t packetLength() const;

    InStream exestream;
    std::vector<TPack> entries;

private:
    std::string copyError_;
};
