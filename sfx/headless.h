#pragma once

#include <ostream>
#include <string>

class SfxImage;

// The self-extractor without its window, for scripts and machines without a
// display: --list, --extract-all DIR, --extract-packet FILE, --help.
// Returns the exit status: 0 success, 1 when a file could not be written,
// 2 for a usage error.
int runCommandLine(int argc, const char* const* argv, SfxImage& image, std::ostream& out, std::ostream& err);

// The usage text for a program started under this name.
std::string commandLineUsage(const std::string& programName);

inline constexpr int kExitOk = 0;
inline constexpr int kExitWriteFailed = 1;
inline constexpr int kExitUsage = 2;
