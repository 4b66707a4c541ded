#pragma once

#include <string>

// The directory that holds the running program, symbolic links resolved
// (installed as a link in bin, the program still finds the files shipped
// beside its real self). Empty when it cannot be found.
std::string programDirectory();
