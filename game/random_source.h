#pragma once

#include <cstdint>

#include "explore/random.h"

namespace zavav {

// Where the game's draws come from: the questions, a quantum pair's outcomes, room
// codes, nicknames and secrets. The server hands in the system's cryptographic source;
// tests and replays a seeded one, so that a whole class can be played again exactly.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // 64 uniform bits.
    virtual uint64_t Next() = 0;
};

// A whole number from 0 to n − 1 (n ≥ 1), every one alike: draws outside the largest
// multiple of n are drawn again.
uint64_t UniformBelow(RandomSource& random, uint64_t n);

// True with chance p (0 ≤ p ≤ 1), from the top 53 bits of one draw.
bool DrawChance(RandomSource& random, double p);

// The explorer's generator, seeded: for tests and for replaying a class.
class SeededRandom : public RandomSource {
  public:
    explicit SeededRandom(uint64_t seed) : m_generator(Xoshiro256StarStar::FromSeed(seed)) {}
    uint64_t Next() override { return m_generator.Next(); }

  private:
    Xoshiro256StarStar m_generator;
};

}  // namespace zavav
