/*
 * Derives figures from a run: which right settings were moved, the long-run rate for the choices,
 * and the tallies of the first trials. The recorder compares the table at two moments, so it must
 * hear the pick step before the adjustment.
 */
#include "device/run_view.h"

#include <algorithm>
#include <cstring>

namespace zavav {

void MoveRecorder::StepDone(RunStep step) {
    switch (step) {
        case RunStep::kResetRun:
            // A run without the adjustment step sets no flags, so those of the run before have to
            // be cleared here.
            std::memset(m_moves.moved, 0, sizeof m_moves.moved);
            break;
        case RunStep::kPickMeasureR:
            std::memcpy(m_drawn, m_table.measureR, sizeof m_drawn);
            break;
        case RunStep::kAdjustRightSetting:
            for (int i = 0; i < kTrialCount; ++i) {
                m_moves.moved[i] = m_drawn[i] != m_table.measureR[i] ? 1 : 0;
            }
            break;
        default:
            break;
    }
    if (m_next != nullptr) {
        m_next->StepDone(step);
    }
}

Fraction LongRunRate(RunChoices choices) {
    if (choices.model != Model::kHidden) {
        return {1, 2};
    }
    return choices.sets == Sets::kAll ? Fraction{2, 3} : Fraction{5, 9};
}

Tallies TallyFirst(const TrialTable& table, int trials) {
    Tallies t;
    t.trials = std::clamp(trials, 0, kTrialCount);
    for (int i = 0; i < t.trials; ++i) {
        t.unlike += table.unlike[i] == 1 ? 1 : 0;
    }
    // Integer arithmetic, as UnlikeRate cuts: doubles would land below some hundredths.
    t.rateHundredths = t.trials == 0 ? 0 : t.unlike * 100 / t.trials;
    return t;
}

}  // namespace zavav
