#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "explore/experiment.h"

namespace zavav {

// The detection loophole: the best local cheat for detectors of efficiency η.
//
// A local strategy gives each side, for each of its settings, an answer ↑ (0), ↓ (1)
// or no click (kNoClick), from what the pair carries; the settings are chosen freely.
// Every local model is a mixture of such deterministic pairs of answers (27 × 27 of
// them). The cheat obeys:
// - each detector clicks with chance exactly η at each of its settings;
// - among counted trials (both detectors click), equal settings always give unlike
//   spins, as the singlet does;
// - only counted trials are looked at, and the losses may depend on what the pair
//   carries: the model gives up fair sampling.
// The model is:
// - where some such mixture reproduces the singlet's table among counted trials (each
//   chosen pair of settings as often among counted trials as among all trials, its
//   spins as the singlet's), the one of them that counts the most trials;
// - otherwise the mixture whose counted unlike rate is closest to the singlet's (the
//   least rate, for the default experiment), among those the one that counts the most.
// Ties left are broken by symmetry: the mixture is averaged with its ↑↔↓ flip and
// over the permutations of settings (and the swap of sides) that leave the angles'
// differences and the setting weights unchanged. Each side is then ↑ half the time.
// Every step is a linear programme (explore/linear_programme.h), so the strategy is the
// same native and in WebAssembly, bit for bit.

inline constexpr uint8_t kNoClick = 2;

// One deterministic pair of answers and its share of the pairs.
struct CheatPart {
    std::array<uint8_t, kSettingCount> left = {};
    std::array<uint8_t, kSettingCount> right = {};
    double weight = 0;

    friend bool operator==(const CheatPart&, const CheatPart&) = default;
};

struct DetectionCheat {
    // The mixture, weights summing to 1, in a fixed order (left answers, then right,
    // each read as a number in base 3 with setting 0 the lowest digit).
    std::vector<CheatPart> parts;
    // The highest η at which a local model reproduces the singlet's table among
    // counted trials, for these angles and setting weights (5/6 by default; 1 where the
    // table is local at full efficiency).
    double threshold = 0;
    // The least counted unlike rate of any local model at this η (r*(η)). Its pairs of
    // settings need not be counted equally often: below η = 2/3 and above 5/6 (default
    // experiment) it counts the equal-setting pairs less often than 1/9 (2/19 at η = 0.9;
    // never at η ≤ 1/2).
    double bestCheatRate = 0;
    // The least counted unlike rate when every chosen pair of settings must be counted
    // equally often, as the quantum table is: 1/3 up to η = 2/3, then (12η − 7)/(18η − 9),
    // 1/2 at the same threshold 5/6 (default experiment).
    double equalShareCheatRate = 0;
    // η ≤ threshold (+1e-12): the parts reproduce the singlet's table.
    bool fakesQuantumTable = false;
};

// The experiment's angles, setting weights and efficiency are read; valid input
// assumed (CheckExperiment for kDetection).
DetectionCheat BestDetectionCheat(const Experiment& experiment);

// The least counted unlike rate at efficiency η, and the threshold, on their own; the
// least with every pair of settings counted equally often (NaN at η = 0).
double BestCheatRate(const Experiment& experiment, double efficiency);
double EqualShareCheatRate(const Experiment& experiment, double efficiency);
double DetectionThreshold(const Experiment& experiment);

// r*(η) at `points` efficiencies evenly from 0 to 1 (η = 0 gives 0: nothing is
// counted, and nothing is asked of the rate) and at the threshold, unless a point is
// within 1e-9 of it, in order of η: for a chart of where the cheat stops working.
struct CheatCurvePoint {
    double efficiency = 0;
    double bestCheatRate = 0;
    double equalShareCheatRate = 0;  // NaN at η = 0, where nothing is counted
};
std::vector<CheatCurvePoint> BestCheatCurve(const Experiment& experiment, int points);

}  // namespace zavav
