#pragma once

#include <cstdint>

namespace zavav {

inline constexpr int kTrialCount = 1000;

// The 1000 trials of the last run, stored 0-based; entry i of every array belongs
// to trial i. The quantum model leaves common, varL and varR as the last
// hidden-variable run wrote them.
struct TrialTable {
    uint8_t common[kTrialCount];    // instruction set 0..7
    uint8_t measureL[kTrialCount];  // left setting 0..2
    uint8_t measureR[kTrialCount];  // right setting 0..2
    uint8_t varL[kTrialCount];      // answer for the left setting, 0/1
    uint8_t varR[kTrialCount];      // answer for the right setting, 0/1
    uint8_t spinL[kTrialCount];     // 0/1
    uint8_t spinR[kTrialCount];     // 0/1
    uint8_t unlike[kTrialCount];    // 1 when the spins differ
};

}  // namespace zavav
