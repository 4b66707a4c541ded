#pragma once

#include <string>

// Turns what a user typed into a header name: ASCII a-z become upper case,
// only A-Z, 0-9 and '_' are kept, and one ':' is appended. Works on bytes, so
// every byte of a multi-byte UTF-8 character (an umlaut) is dropped. A result
// of just ":" means nothing usable was typed.
std::string normaliseHeaderName(const std::string& typed);
