#pragma once

#include <cstdint>
#include <optional>

#include "sim/choices.h"
#include "sim/trial_table.h"

namespace zavav {

// How much luck instruction sets would need in the three-setting experiment. Sets that
// give unlike spins whenever the settings are equal give unlike spins with chance at
// least 5/9 at each trial with free, uniform settings (5/9 for a mixed set, 1 for a
// uniform one), whatever came before, so P(unlike ≤ k) ≤ P(X ≤ k | n, 5/9). The bound
// needs settings that the model cannot see coming and that are equally likely; a model
// that moves a setting after it drew the spins has no such bound.

// The most an instruction-set model's chance of `unlike` or fewer unlike spins in
// `trials` can be: P(X ≤ unlike | trials, 5/9).
double ThreeSettingLocalTail(uint64_t trials, uint64_t unlike);

// The three-setting bound for a run of the main window: for the model with hidden
// variables, whose settings are drawn apart from its sets; none for the
// model without them, which moves the right setting after it drew the spins, so that
// its settings are not free. Counts the table's unlike trials.
std::optional<double> DialogRunLocalTail(Model model, const TrialTable& table);

// The line about a run (or a batch of runs) of the main window: how rare so few unlike
// spins would be if instruction sets were at work. The bound needs free, evenly chosen
// settings: the model without hidden variables moves the right setting after it drew
// the spins, so for it the line says that instead.
enum class SurpriseKind { kTail, kSettingsNotFree };

struct Surprise {
    SurpriseKind kind = SurpriseKind::kTail;
    uint64_t trials = 0;
    uint64_t unlike = 0;
    double tail = 0;  // kTail: P(X ≤ unlike | trials, 5/9)
};

Surprise SurpriseOf(Model model, uint64_t trials, uint64_t unlike);

// The three-setting experiment at an unlike rate below 5/9: 787 trials at 1/2 for 0.001.
std::optional<uint64_t> ThreeSettingTrialsNeeded(double unlikeRate, double certainty);

}  // namespace zavav
