#pragma once

#include <limits>
#include <vector>

#include "explore/detection.h"
#include "explore/experiment.h"

namespace zavav {

// What a model predicts for an experiment, exact up to floating point (1e-12).
// The conditional tables (pairUnlike, leftUp, rightUp) give the model's answer for a
// trial with that pair of settings, also where the setting weights never choose the
// pair; they are NaN only where such a trial can never be counted (detection, where
// the cheat never has both detectors click at that pair).
struct Prediction {
    // How often each side takes each setting: the normalised weights; kDialog: the
    // shares of its own draws (the right ones before the stand-in moves any).
    std::array<double, kSettingCount> leftSettings = {};
    std::array<double, kSettingCount> rightSettings = {};
    // Among counted trials; sums to 1 (all 0, and unlikeRate NaN, when no trial can be
    // counted).
    PairTable<double> pairProbability = {};
    PairTable<double> pairUnlike = {};  // P(unlike | pair, counted)
    PairTable<double> leftUp = {};      // P(left spin ↑ | pair, counted)
    PairTable<double> rightUp = {};     // P(right spin ↑ | pair, counted)
    double unlikeRate = 0;              // among counted trials
    double counted = 1;                 // the fraction of trials counted
    // The least unlike rate of any instruction-set strategy with these settings'
    // chances (the least of the eight sets' own rates, the rate being linear in the
    // sets' weights), and the sets (0..7) that reach it.
    // Instruction sets here give unlike spins whenever the settings are equal, and
    // every detector fires (full efficiency).
    double bestLocalRate = 0;
    std::vector<int> bestLocalSets;
    // kDetection only (NaN, false and empty otherwise): the threshold and the least
    // counted rate at this efficiency (see DetectionCheat), whether the model
    // reproduces the singlet's counted table, and the cheat it follows. unlikeRate is
    // then the singlet's rate where the table is reproduced, else the cheat's counted
    // rate closest to it.
    double threshold = std::numeric_limits<double>::quiet_NaN();
    double bestCheatRate = std::numeric_limits<double>::quiet_NaN();
    // The least counted rate when every pair of settings must be counted equally often.
    double equalShareCheatRate = std::numeric_limits<double>::quiet_NaN();
    bool fakesQuantumTable = false;
    std::vector<CheatPart> cheat;
};

// kDialog: the dialog's runs are predicted from their definition in sim/, with every
// 15-bit draw taken as independent and uniform: the unequal buckets of the draws,
// their rotation every 100 draws, the rejected draws of the excluded sets and the
// stand-in's moves are all counted exactly. The tables are the mean over the 1000
// trials of a run, i.e. what the counts of many runs approach; the right settings are
// the ones recorded, after the stand-in has moved them. The experiment's angles and
// weights do not apply: the dialog draws its own settings (about 1/3 each) and knows
// no angles; its best local rate is for the settings it draws.
//
// Throws std::invalid_argument when CheckExperiment finds a problem.
Prediction Predict(const Experiment& experiment, ExploreModel model);

// The best local rate and its sets for a joint distribution of the setting pairs.
void BestLocal(const PairTable<double>& pairChances, double& rate, std::vector<int>& sets);

// One point of an angle scan: the settings at 0, θ and 2θ (degrees).
struct ScanPoint {
    double theta = 0;
    double quantum = 0;    // the singlet's unlike rate with the experiment's setting weights
    double bestLocal = 0;  // the best local rate with them (the same at every θ)
};

// Whether a rate is at the best local one, or below it by more than rounding: the one
// tolerance of every comparison with the floor.
inline constexpr double kLocalBoundTolerance = 1e-9;
inline bool AtLocalBound(double rate, double bestLocal) {
    return rate - bestLocal < kLocalBoundTolerance && bestLocal - rate < kLocalBoundTolerance;
}
inline bool BelowLocalBound(double rate, double bestLocal) {
    return rate < bestLocal - kLocalBoundTolerance;
}

// Whether the singlet breaks the inequality at this point: its rate below the best
// local one (at 90° and 180° they are equal).
inline bool BreaksLocalBound(const ScanPoint& point) {
    return BelowLocalBound(point.quantum, point.bestLocal);
}

// The points θᵢ = from + i·step up to to (see ScanPointCount), with the experiment's
// setting weights; its angles are replaced. Each θᵢ is rounded to `decimals` places,
// the most that from and step were written with, so that a decimal step gives the
// decimals written (0.1 · 3 is 0.3, not 0.30000000000000004); the rounded θᵢ is both
// the point's angle and the one computed. Below 0, or beyond what a double holds, θᵢ
// is left unrounded. Throws std::invalid_argument when CheckScan finds a problem.
std::vector<ScanPoint> Scan(const Experiment& experiment, double from, double to, double step,
                            int decimals);

// The interval of the angle axis's ticks for a scan from `from` to `to` (degrees),
// the one rule of every chart of a scan: 15° doubled until at most 12 of its
// multiples lie within the range.
double ScanTickInterval(double from, double to);

}  // namespace zavav
