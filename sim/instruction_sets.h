#pragma once

#include <cstdint>

namespace zavav {

inline constexpr int kInstructionSetCount = 8;
inline constexpr int kSettingCount = 3;

// Answer (0/1) of each instruction set for each setting. Sets 4..7 are the
// complements of sets 0..3; sets 0 and 4 are the two uniform ones.
inline constexpr uint8_t InstructionSetTable[kInstructionSetCount][kSettingCount] = {
    {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {1, 1, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1},
};

}  // namespace zavav
