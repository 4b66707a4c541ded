/*
 * Writes one packet entry. The magic line, FILE: and LEN: come first, then every header line whose
 * key and trimmed value would read back unchanged, then the empty line, and finally the entry's
 * data copied from its source file. isWritableKey is the test that keeps header lines which would
 * break the block out of the output.
 */
#include "packet_writer.h"

#include "header_line.h"
#include "packet_walk.h"
#include "streams.h"

bool isWritableKey(const std::string& key)
{
    // Exactly one colon, and it is the last byte: a colon earlier would split the key when read
    // back.
    if (key.empty() || key.back() != ':' || key.find(':') != key.size() - 1) {
        return false;
    }
    // readheader trims bytes 0..32 from keys, so a key with a leading or trailing blank would read
    // back as a different key.
    if (trimControls(key) != key) {
        return false;
    }
    return key.find_first_of("\r\n") == std::string::npos;
}

bool writeEntry(OutStream& out, const TPack& entry, const HeaderLines& headers, std::string& error)
{
    InStream source;
    if (!source.open(entry.sourcefile)) {
        error = entry.sourcefile + ": " + source.error();
        return false;
    }
    putstring(out, kMagicLine);
    putstring(out, "FILE:" + entry.filename);
    putstring(out, "LEN:" + std::to_string(entry.len));
    for (const auto& [key, value] : headers) {
        std::string trimmed = trimControls(value);
        // An empty value is left out as well as a bad key.
        if (trimmed.empty() || !isWritableKey(key)) {
            continue;
        }
        // A line break inside a value would start a line of its own.
        for (char& c : trimmed) {
            if (c == '\r' || c == '\n') {
                c = ' ';
            }
        }
        putstring(out, key + trimmed);
    }
    // The empty line closes the header block; the data follows directly.
    putstring(out, "");
    source.seek(entry.offset);
    if (!copyBytes(source, entry.len, out)) {
        // The output is checked first, so an output error is reported even if the source failed
        // too.
        if (out.failed()) {
            error = out.error();
        } else if (source.failed()) {
            error = entry.sourcefile + ": " + source.error();
        } else {
            // Neither side failed, yet fewer than entry.len bytes came: the source ends too early.
            error = entry.sourcefile + ": file is shorter than the entry's length";
        }
        return false;
    }
    return true;
}
