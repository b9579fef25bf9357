#pragma once

#include <cstdint>

#include "sim/draw_constants.h"

namespace zavav {

// The random source's step x -> x * kRandMultiplier + kRandIncrement (mod 2^32),
// repeated k times, is again one multiply-add: x -> x * mul + add. With it every stream
// of a run (commons, left, right, spins) starts at its known draw without drawing the
// others.
struct LcgJump {
    uint32_t mul = 1;
    uint32_t add = 0;

    constexpr uint32_t Apply(uint32_t x) const { return x * mul + add; }
    // This jump, then `next`.
    constexpr LcgJump Then(LcgJump next) const {
        return {mul * next.mul, add * next.mul + next.add};
    }
};

inline constexpr LcgJump kLcgStep{kRandMultiplier, kRandIncrement};

constexpr LcgJump LcgJumpBy(uint64_t steps) {
    LcgJump result;
    LcgJump power = kLcgStep;
    for (; steps != 0; steps >>= 1) {
        if (steps & 1) {
            result = result.Then(power);
        }
        power = power.Then(power);
    }
    return result;
}

}  // namespace zavav
