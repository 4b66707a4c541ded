#pragma once

#include <string>

// `lbx check`: the packet's structure. Each fault goes to standard output
// as one line; the result is kExitFailure when there is any.
int runCheck(const std::string& packet);
