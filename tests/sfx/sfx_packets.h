#pragma once

// Builds self-extracting files for the tests: a program part of exactly
// PAYLOAD_OFFSET bytes, then entries written with writeEntry, exactly as the
// editor's Make Sfx writes them.

#include "packet_writer.h"
#include "binary_data.h"
#include "payload.h"
#include "streams.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct TestEntry {
    std::string filename;
    std::string data;
    HeaderLines headers;  // written after FILE: and LEN:, e.g. {"INFO:", "demo"}
};

// The packet bytes of the entries, as the editor writes them.
inline std::string packetBytes(const TempDir& dir, const std::vector<TestEntry>& entries)
{
    std::string packetPath = dir.file("packet.part");
    {
        OutStream out;
        EXPECT_TRUE(out.create(packetPath));
        int n = 0;
        for (const TestEntry& e : entries) {
            TPack pack;
            pack.sourcefile = dir.write("source" + std::to_string(n++), e.data);
            pack.filename = e.filename;
            pack.len = static_cast<std::int64_t>(e.data.size());
            std::string error;
            EXPECT_TRUE(writeEntry(out, pack, e.headers, error)) << error;
        }
        EXPECT_TRUE(out.close());
    }
    return readBytes(packetPath);
}

// A self-extracting file: the program part (the real lbxsfx.dat, or zeros
// where only the layout matters) followed by the packet bytes.
inline std::string writeSfx(const TempDir& dir, const std::string& name, const std::string& packet,
                            const std::string& program = std::string(static_cast<std::size_t>(PAYLOAD_OFFSET), '\0'))
{
    std::string path = dir.write(name, program + packet);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

// A place where no file can be created, also for root: below a regular file.
inline std::string unwritableDirectory(const TempDir& dir)
{
    return dir.write("plain-file", "not a directory") + "/sub";
}
