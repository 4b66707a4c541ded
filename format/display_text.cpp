/*
 * Checks whether header bytes are well-formed UTF-8 and, if they are not, re-encodes them byte by
 * byte as Windows-1252 into UTF-8 for display. The lower half of the byte range maps to itself,
 * 0x80..0x9F go through a table, and 0xA0..0xFF equal the code points of the same value.
 */
#include "display_text.h"

#include <cstdint>

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 marks the five bytes that code page leaves
// undefined, shown as U+FFFD.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Only one- to three-byte forms are written: every value passed in is a byte, a table entry or
// U+FFFD, all below U+10000.
void appendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // Example: 0xE9 gives 0xC0|0x03 = 0xC3 and 0x80|0x29 = 0xA9.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

bool isValidUtf8(const std::string& bytes)
{
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        auto b = static_cast<unsigned char>(bytes[i]);
        std::size_t follow = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            follow = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            follow = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            follow = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        for (std::size_t k = 1; k <= follow; ++k) {
            // A sequence cut off by the end of the text makes the whole text invalid.
            if (i + k >= n) {
                return false;
            }
            auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not UTF-8.
        if ((follow == 2 && cp < 0x800) || (follow == 3 && cp < 0x10000) || (cp >= 0xD800 && cp <= 0xDFFF) ||
            cp > 0x10FFFF) {
            return false;
        }
        i += follow + 1;
    }
    return true;
}

std::string utf8ForDisplay(const std::string& bytes)
{
    if (isValidUtf8(bytes)) {
        // Valid text is never re-encoded, so a UTF-8 packet shows exactly as stored.
        return bytes;
    }
    std::string out;
    // Each byte grows to at most three output bytes, so doubling the size is only a starting
    // capacity.
    out.reserve(bytes.size() * 2);
    // Example: "caf\xE9" is invalid (0xE9 needs two continuation bytes) and becomes "caf" followed
    // by C3 A9.
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out.push_back(c);
        } else if (b < 0xA0) {
            char16_t cp = kCp1252High[b - 0x80];
            // The undefined bytes become U+FFFD, encoded as EF BF BD.
            appendUtf8(out, cp != 0 ? cp : 0xFFFD);
        } else {
            appendUtf8(out, b);
        }
    }
    return out;
}
