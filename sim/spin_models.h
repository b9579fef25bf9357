#pragma once

#include "sim/trial_table.h"

namespace zavav {

// Hidden-variable model: the answers of each pair's instruction set for its settings.
void ApplyInstructionSets(TrialTable& table);
// Hidden-variable model: left spin = left answer, right spin = opposite of right answer.
void SpinsFromVariables(TrialTable& table);
// Both models: unlike = 1 exactly when the two spins differ.
void MarkUnlike(TrialTable& table);
// Quantum model: a pair with equal settings and like spins has its right setting
// moved on by one (2 wraps to 0). Returns how many settings it changed.
int AdjustRightSetting(TrialTable& table);

}  // namespace zavav
