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
        const bool like = (table.m_spinL[i] == 0 && table.m_spinR[i] == 0) ||
                          (table.m_spinL[i] == 1 && table.m_spinR[i] == 1);
        table.m_unlike[i] = like ? 0 : 1;
    }
}

int AdjustRightSetting(TrialTable& table) {
    int changed = 0;
    for (int i = 0; i < kTrialCount; ++i) {
        if (table.m_spinL[i] == table.m_spinR[i] && table.m_measureL[i] == table.m_measureR[i]) {
            table.m_measureR[i] = static_cast<uint8_t>((table.m_measureR[i] + 1) % 3);
            ++changed;
        }
    }
    return changed;
}

}  // namespace zavav
