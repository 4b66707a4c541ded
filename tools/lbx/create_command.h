#pragma once

#include <string>
#include <vector>

struct CreateOptions {
    std::string target;
    std::vector<std::string> files;
    std::vector<std::string> headers; // KEY=VALUE, for every file
    std::string metadata;             // CSV path, or empty
    bool sync = true;                 // wait for the disk before the target is replaced
};

// `lbx create`: a packet in the editor's written form.
int runCreate(const CreateOptions& options);

// `lbx sfx`: the same packet behind a copy of lbxsfx.dat from beside lbx, as
// a program that can be started.
int runSfx(const CreateOptions& options);

inline constexpr const char* kSfxProgramFile = "lbxsfx.dat";
