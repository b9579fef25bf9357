#pragma once

#include "sim/choices.h"
#include "sim/rand15.h"
#include "sim/trial_table.h"

namespace zavav {

// Buckets of a 15-bit draw, by the inclusive upper bounds of each draw kind
// (sim/draw_constants.h).
int CommonBucket(int r);   // 0..7, bounds 4096, 8192, ..., 28672
int SettingBucket(int r);  // 0..2, bounds kSettingBound1, kSettingBound2
int SpinBit(int r);        // 0 up to kSpinBound, else 1

// Each call rotates its buckets by one step every kRotateEvery draws (counter local to
// the call), which is part of every run's sequence and fixed by the tests' reference
// values. Sets::kExcluded keeps instruction sets 0 and 4 out by drawing again.
void PickCommon(TrialTable& table, Rand15& rand, Sets sets);
void PickMeasureL(TrialTable& table, Rand15& rand);
void PickMeasureR(TrialTable& table, Rand15& rand);
void PickQuantumSpins(TrialTable& table, Rand15& rand);

}  // namespace zavav
