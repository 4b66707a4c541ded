/*
 * Helpers for running lbx in tests: runProgram puts the program path in front of its arguments and
 * hands them to the runner from run_program.h with a scratch directory, and contains is a plain
 * substring check.
 */
#pragma once

#include "run_program.h"

#include <string>
#include <vector>

// Runs program with args, standard input from /dev/null, both outputs caught.
inline RunResult runProgram(const std::string& program, const std::vector<std::string>& args)
{
    TempDir outputs;
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    return runProgram(outputs, all);
}

inline RunResult runLbx(const std::vector<std::string>& args) { return runProgram(LBX_PROGRAM, args); }

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
