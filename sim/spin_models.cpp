/*
 * Computes answers, spins and unlike flags in place, trial by trial, from columns already in the
 * table. For hidden variables the answers lead to the spins and the spins to the flags; the
 * quantum spins are drawn elsewhere, and only the flags and the setting adjustment apply.
 */
#include "sim/spin_models.h"

#include "sim/instruction_sets.h"

namespace zavav {

void ApplyInstructionSets(TrialTable& table) {
    for (int i = 0; i < kTrialCount; ++i) {
        // The indexes are not checked: common must be 0..7 and the settings 0..2. Set 5 is {1, 1,
        // 0}, so settings 0 and 2 give answers 1 and 0.
        const uint8_t* answers = InstructionSetTable[table.common[i]];
        table.varL[i] = answers[table.measureL[i]];
        table.varR[i] = answers[table.measureR[i]];
    }
}

void SpinsFromVariables(TrialTable& table) {
    for (int i = 0; i < kTrialCount; ++i) {
        table.spinL[i] = table.varL[i] != 0 ? 1 : 0;
        table.spinR[i] = table.varR[i] == 0 ? 1 : 0;
    }
}

void MarkUnlike(TrialTable& table) {
    for (int i = 0; i < kTrialCount; ++i) {
        const int l = table.spinL[i];
        const int r = table.spinR[i];
        // Bitwise on purpose: random spins would make a branchy test mispredict.
        const bool like = ((l == 0) & (r == 0)) | ((l == 1) & (r == 1));
        table.unlike[i] = like ? 0 : 1;
    }
}

// Afterwards no pair with equal settings has like spins.
int AdjustRightSetting(TrialTable& table) {
    int changed = 0;
    for (int i = 0; i < kTrialCount; ++i) {
        const bool move =
            (table.spinL[i] == table.spinR[i]) & (table.measureL[i] == table.measureR[i]);
        const int right = table.measureR[i];
        const int moved = right == 2 ? 0 : right + 1;
        table.measureR[i] = static_cast<uint8_t>(move ? moved : right);
        changed += move;
    }
    return changed;
}

}  // namespace zavav
