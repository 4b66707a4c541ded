#pragma once

#include <cstdint>

// Where the packet starts inside a self-extracting program: the exact length
// of the self-extractor program file it is appended to.
#ifndef LBX_PAYLOAD_OFFSET
#define LBX_PAYLOAD_OFFSET 390656
#endif
inline constexpr std::int64_t PAYLOAD_OFFSET = LBX_PAYLOAD_OFFSET;
