#pragma once

#include <cstdint>
#include <string>

class InStream;
class OutStream;

// The editor folds ASCII letters of keys to upper case; the self-extractor
// compares keys exactly as they are stored.
enum class KeyCase { Upper, Keep };

// A header line longer than this keeps only its first bytes; the rest of the
// line is read and dropped, so a hostile file cannot make a key or value grow
// without bound.
constexpr std::size_t kMaxHeaderField = 1024 * 1024;

// Reads one header line at the stream's position: the key up to and including
// the first colon, the value up to the line end. CRs are dropped anywhere,
// both parts are trimmed of bytes 0..32. False when the key is empty: the
// empty line that ends a block, or the end of the stream.
bool readheader(InStream& in, std::string& key, std::string& value, KeyCase keyCase);

// Decimal digits to a length. Anything but plain digits, the empty text and a
// value beyond the 64-bit range all give 0.
std::int64_t val(const std::string& text);

// Writes the text and CR LF. Errors stay in the stream and show at its close.
void putstring(OutStream& out, const std::string& text);

// Removes leading and trailing bytes 0..32.
std::string trimControls(const std::string& text);
