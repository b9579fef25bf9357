#pragma once

#include <cstdint>
#include <optional>

#include "explore/chsh.h"

namespace zavav {

// How much luck a local model would need in the two-setting game. With free, uniform
// settings a local model wins each trial with chance at most 3/4, whatever happened in
// the trials before (S ≤ 2 is a win rate of at most 1/2 + 2/8). The number of wins of
// any such model is then no more likely to reach k than that of n independent trials at
// 3/4, so P(wins ≥ k) ≤ P(X ≥ k | n, 3/4). The bound needs settings that the model
// cannot see coming and that are equally likely.

// The chance a local model wins a trial of the two-setting game with uniform settings:
// each pair of settings a quarter of the time, won with chance (1 ± E)/2, so 1/2 + S/8.
inline constexpr double kChshLocalWinChance = 0.5 + kChshLocalBound / 8;

// The most a local model's chance of `wins` or more wins in `trials` can be:
// P(X ≥ wins | trials, 3/4).
double ChshLocalTail(uint64_t trials, uint64_t wins);

// The two-setting game at S (win rate 1/2 + S/8 with uniform settings): 706 trials at
// S = 2.4 for 0.001.
std::optional<uint64_t> ChshTrialsNeeded(double s, double certainty);

}  // namespace zavav
