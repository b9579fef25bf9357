#include "sim/run.h"

#include <ctime>

#include "sim/draws.h"
#include "sim/spin_models.h"
#include "sim/statistics.h"

namespace zavav {

uint32_t CalendarSeconds() {
    return static_cast<uint32_t>(std::time(nullptr));
}

void ResetRun(RunState& state, uint32_t seed, RunObserver* observer) {
    state.m_rand.Seed(seed);
    state.m_page = 0;
    state.m_pageNumber = 0;
    if (observer != nullptr) {
        observer->StepDone(RunStep::kResetRun);
    }
}

void RunTrials(RunState& state, RunChoices choices, RunObserver* observer) {
    TrialTable& table = state.m_table;
    RunResults& results = state.m_results;
    Rand15& rand = state.m_rand;
    auto done = [observer](RunStep step) {
        if (observer != nullptr) {
            observer->StepDone(step);
        }
    };

    if (choices.m_modelChoice == kModelHidden) {
        PickCommon(table, rand, choices.m_setChoice);
        done(RunStep::kPickCommon);
        PickMeasureL(table, rand);
        done(RunStep::kPickMeasureL);
        PickMeasureR(table, rand);
        done(RunStep::kPickMeasureR);
        ApplyInstructionSets(table);
        done(RunStep::kApplyInstructionSets);
        SpinsFromVariables(table);
        done(RunStep::kSpinsFromVariables);
        MarkUnlike(table);
        done(RunStep::kMarkUnlike);
        CountUnlike(table, results.m_unlikeCount, results.m_unlikeRate);
        done(RunStep::kCountUnlike);
        CountCommon(table, results.m_commonCounts);
        done(RunStep::kCountCommon);
        CountMeasureL(table, results.m_measureLCounts);
        done(RunStep::kCountMeasureL);
        CountMeasureR(table, results.m_measureRCounts);
        done(RunStep::kCountMeasureR);
    } else if (choices.m_modelChoice == kModelQuantum) {
        PickMeasureL(table, rand);
        done(RunStep::kPickMeasureL);
        PickMeasureR(table, rand);
        done(RunStep::kPickMeasureR);
        PickQuantumSpins(table, rand);
        done(RunStep::kPickQuantumSpins);
        MarkUnlike(table);
        done(RunStep::kMarkUnlike);
        // After MarkUnlike: the adjustment moves settings only, so the flags stay valid.
        AdjustRightSetting(table);
        done(RunStep::kAdjustRightSetting);
        CountUnlike(table, results.m_unlikeCount, results.m_unlikeRate);
        done(RunStep::kCountUnlike);
        CountMeasureL(table, results.m_measureLCounts);
        done(RunStep::kCountMeasureL);
        CountMeasureR(table, results.m_measureRCounts);
        done(RunStep::kCountMeasureR);
    }
}

}  // namespace zavav
