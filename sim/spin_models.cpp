#include "sim/spin_models.h"

#include "sim/instruction_sets.h"

namespace zavav {

void ApplyInstructionSets(TrialTable& table) {
    for (int i = 0; i < kTrialCount; ++i) {
        const uint8_t* answers = InstructionSetTable[table.m_common[i]];
        table.m_varL[i] = answers[table.m_measureL[i]];
        table.m_varR[i] = answers[table.m_measureR[i]];
    }
}

void SpinsFromVariables(TrialTable& table) {
    for (int i = 0; i < kTrialCount; ++i) {
        table.m_spinL[i] = table.m_varL[i] != 0 ? 1 : 0;
        table.m_spinR[i] = table.m_varR[i] == 0 ? 1 : 0;
    }
}

void MarkUnlike(TrialTable& table) {
    for (int i = 0; i < kTrialCount; ++i) {
        const int l = table.m_spinL[i];
        const int r = table.m_spinR[i];
        // Bitwise on purpose: random spins would make a branchy test mispredict.
        const bool like = ((l == 0) & (r == 0)) | ((l == 1) & (r == 1));
        table.m_unlike[i] = like ? 0 : 1;
    }
}

int AdjustRightSetting(TrialTable& table) {
    int changed = 0;
    for (int i = 0; i < kTrialCount; ++i) {
        const bool move =
            (table.m_spinL[i] == table.m_spinR[i]) & (table.m_measureL[i] == table.m_measureR[i]);
        const int right = table.m_measureR[i];
        const int moved = right == 2 ? 0 : right + 1;
        table.m_measureR[i] = static_cast<uint8_t>(move ? moved : right);
        changed += move;
    }
    return changed;
}

}  // namespace zavav
