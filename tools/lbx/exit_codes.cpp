/*
 * The single place where command errors reach standard error.
 */
#include "exit_codes.h"

#include <iostream>

void report(const std::string& message) { std::cerr << "lbx: " << message << '\n'; }
