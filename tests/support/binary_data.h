#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Binary data with every byte value, long enough to cross the copy blocks.
inline std::string binaryData(std::size_t size, std::uint32_t seed = 12345)
{
    std::string data(size, '\0');
    std::uint32_t x = seed;
    for (char& c : data) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return data;
}
