#pragma once

#include <cstdint>

namespace zavav {

inline constexpr int kTrialCount = 1000;

// The 1000 trials of the last run, stored 0-based; entry i of every array belongs
// to trial i. The quantum model leaves m_common, m_varL and m_varR as the last
// hidden-variable run wrote them.
struct TrialTable {
    uint8_t m_common[kTrialCount];    // instruction set 0..7
    uint8_t m_measureL[kTrialCount];  // left setting 0..2
    uint8_t m_measureR[kTrialCount];  // right setting 0..2
    uint8_t m_varL[kTrialCount];      // answer for the left setting, 0/1
    uint8_t m_varR[kTrialCount];      // answer for the right setting, 0/1
    uint8_t m_spinL[kTrialCount];     // 0/1
    uint8_t m_spinR[kTrialCount];     // 0/1
    uint8_t m_unlike[kTrialCount];    // 1 when the spins differ
};

}  // namespace zavav
