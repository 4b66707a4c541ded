#pragma once

#include "header_table.h"

#include <cstdio>

// The three shapes of `lbx list`. Every text is shown through utf8ForDisplay, so
// the output is UTF-8 whatever code page a packet was written in.

// Aligned columns under a title line, for people.
void writePlainTable(std::FILE* out, const HeaderTable& table);

// RFC 4180: the titles as the header row, every field quoted, CR LF line ends.
void writeCsvTable(std::FILE* out, const HeaderTable& table);

// An array with one object per entry, its members named by the titles in
// column order, every value a string.
void writeJsonTable(std::FILE* out, const HeaderTable& table);
