#pragma once

#include <cstdint>

#include "sim/draw_constants.h"

namespace zavav {

// The run's random source: a linear congruential generator with 15-bit results.
// Every run's table depends on this exact sequence, so it must not be swapped for
// a library generator.
class Rand15 {
  public:
    void Seed(uint32_t seed) { m_state = seed; }
    int Next() {
        m_state = m_state * kRandMultiplier + kRandIncrement;  // wraps modulo 2^32
        return static_cast<int>((m_state >> kDrawShift) & 0x7FFFu);
    }
    uint32_t State() const { return m_state; }

  private:
    uint32_t m_state = 1;
};

}  // namespace zavav
