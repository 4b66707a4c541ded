/*
 * Builds a header key from typed text. ASCII letters are folded to upper case, every byte but A-Z,
 * 0-9 and '_' is dropped, and a colon is appended, so "my key!" becomes "MYKEY:".
 */
#include "header_name.h"

std::string normaliseHeaderName(const std::string& typed)
{
    std::string name;
    for (char c : typed) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') {
            name += c;
        }
    }
    name += ':';
    return name;
}
