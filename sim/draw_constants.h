#pragma once

#include <cstdint>

namespace zavav {

// The numbers that fix every run's draws. The model (Rand15, draws.cpp) and the lab's
// kernel, which computes the same runs many at a time, both take them from here; the
// tests' reference values pin them.

// The random source's step: state -> state * kRandMultiplier + kRandIncrement (mod 2^32).
inline constexpr uint32_t kRandMultiplier = 214013u;
inline constexpr uint32_t kRandIncrement = 2531011u;

// A draw is the 15 bits of the state from bit kDrawShift on.
inline constexpr int kDrawShift = 16;

// A 15-bit draw r falls into common bucket 0 for 0..4096 and into (r - 1) >> kCommonBucketBits
// after that: eight buckets of 4096 values.
inline constexpr int kCommonBucketBits = 12;
// A setting draw is bucket 0 up to kSettingBound1, 1 up to kSettingBound2, else 2.
inline constexpr int kSettingBound1 = 10923;
inline constexpr int kSettingBound2 = 21846;
// A spin draw is 0 up to kSpinBound, else 1.
inline constexpr int kSpinBound = 16384;

// Each kind of draw rotates its buckets by one step every kRotateEvery draws.
inline constexpr int kRotateEvery = 100;

}  // namespace zavav
