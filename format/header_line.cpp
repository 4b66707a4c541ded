/*
 * Reads and writes the CR LF-terminated "KEY: value" lines of a packet header over the buffered
 * streams. Key and value are each capped at kMaxHeaderField bytes, while the bytes past the cap
 * are still consumed, so the stream always ends up positioned after the line. It also turns a
 * length value into a number.
 */
#include "header_line.h"

#include "streams.h"

#include <limits>

namespace {

// The cast keeps bytes 0x80 and above, which would be negative as signed chars, from counting as
// controls.
bool isBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }

} // namespace

std::string trimControls(const std::string& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isBlankOrControl(text[first])) {
        ++first;
    }
    while (last > first && isBlankOrControl(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

bool readheader(InStream& in, std::string& key, std::string& value, KeyCase keyCase)
{
    key.clear();
    value.clear();
    int last = -1;
    // The colon is pushed before the loop test ends it, so the key keeps its colon, as in "LEN:".
    while (last != ':' && last != '\n') {
        last = in.getByte();
        if (last < 0) {
            break;
        }
        // Once the key is full, further bytes are still read and dropped until the colon or the
        // line end.
        if (last == '\r' || last == '\n' || key.size() >= kMaxHeaderField) {
            continue;
        }
        char c = static_cast<char>(last);
        // Only the key is folded; the value keeps its case.
        if (keyCase == KeyCase::Upper && c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        key.push_back(c);
    }
    // Runs only if the key ended at a colon; a line without a colon is all key and has an empty
    // value.
    while (last >= 0 && last != '\n') {
        last = in.getByte();
        if (last < 0 || last == '\r' || last == '\n' || value.size() >= kMaxHeaderField) {
            continue;
        }
        value.push_back(static_cast<char>(last));
    }
    key = trimControls(key);
    value = trimControls(value);
    // Example: "len: 12\r\n" with KeyCase::Upper gives key "LEN:" and value "12".
    return !key.empty();
}

std::int64_t val(const std::string& text)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t result = 0;
    for (char c : text) {
        // A sign, a blank or any other non-digit gives 0, not a partial value.
        if (c < '0' || c > '9') {
            return 0;
        }
        int digit = c - '0';
        // Integer division makes this exactly result * 10 + digit <= INT64_MAX, tested before the
        // multiplication can overflow.
        if (result > (kMax - digit) / 10) {
            return 0;
        }
        result = result * 10 + digit;
    }
    return result;
}

void putstring(OutStream& out, const std::string& text)
{
    out.write(text);
    out.write("\r\n", 2);
}
