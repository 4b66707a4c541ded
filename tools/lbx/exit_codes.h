#pragma once

#include <string>

// The exit status of every command, as the self-extractor's headless mode has it.
inline constexpr int kExitOk = 0;      // everything done
inline constexpr int kExitFailure = 1; // something could not be read or written, or check found a fault
inline constexpr int kExitUsage = 2;   // the command line itself is wrong

// Prints "lbx: " and the message on standard error.
void report(const std::string& message);
