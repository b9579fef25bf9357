#pragma once

#include <cstdint>

namespace zavav {

// The explorer's random source: xoshiro256** 1.0 by David Blackman and Sebastiano
// Vigna, seeded by SplitMix64 (both as in the authors' reference code,
// https://prng.di.unimi.it/). Plain integer arithmetic, so every platform, native or
// WebAssembly, draws the same numbers. The tests check both against the reference
// outputs.

// SplitMix64: a counter with a 64-bit mix; output n (from 1) of the generator seeded
// with x is Mix(x + n * kGolden).
class SplitMix64 {
  public:
    static constexpr uint64_t kGolden = 0x9E3779B97F4A7C15u;

    explicit SplitMix64(uint64_t seed) : m_state(seed) {}
    uint64_t Next() {
        m_state += kGolden;
        uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

  private:
    uint64_t m_state;
};

class Xoshiro256StarStar {
  public:
    // The state as given; it must not be all zero.
    Xoshiro256StarStar(uint64_t s0, uint64_t s1, uint64_t s2, uint64_t s3) : m_s{s0, s1, s2, s3} {}
    // The usual seeding from one number: the state is SplitMix64's first four outputs.
    static Xoshiro256StarStar FromSeed(uint64_t seed) { return FromSplitMix(SplitMix64(seed)); }
    // Stream `index` of `seed`: the state is SplitMix64's outputs 4 * index + 1 to
    // 4 * index + 4 (stream 0 is FromSeed(seed)). SplitMix64 never gives four zeros in a row.
    static Xoshiro256StarStar Stream(uint64_t seed, uint64_t index) {
        return FromSplitMix(SplitMix64(seed + 4 * index * SplitMix64::kGolden));
    }

    uint64_t Next() {
        const uint64_t result = Rotl(m_s[1] * 5, 7) * 9;
        const uint64_t t = m_s[1] << 17;
        m_s[2] ^= m_s[0];
        m_s[3] ^= m_s[1];
        m_s[1] ^= m_s[2];
        m_s[0] ^= m_s[3];
        m_s[2] ^= t;
        m_s[3] = Rotl(m_s[3], 45);
        return result;
    }

  private:
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static Xoshiro256StarStar FromSplitMix(SplitMix64 mix) {
        const uint64_t s0 = mix.Next();
        const uint64_t s1 = mix.Next();
        const uint64_t s2 = mix.Next();
        const uint64_t s3 = mix.Next();
        return {s0, s1, s2, s3};
    }

    uint64_t m_s[4];
};

}  // namespace zavav
