#pragma once

#include <cstdint>

// Where the packet starts inside a self-extracting program: the exact length
// of the self-extractor program file it is appended to. The value comes from
// the build (CMake variable LBX_PAYLOAD_OFFSET), which also pads lbxsfx.dat
// to this length, so the two can never disagree.
#ifndef LBX_PAYLOAD_OFFSET
#error "LBX_PAYLOAD_OFFSET is set by the build; link against lbxformat"
#endif
inline constexpr std::int64_t PAYLOAD_OFFSET = LBX_PAYLOAD_OFFSET;
