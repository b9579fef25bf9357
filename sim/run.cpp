/*
 * Carries out one run on a RunState: ResetRun seeds the source, then RunTrials draws, applies the
 * chosen model and fills the results, telling the observer after each step. The steps share one
 * table, and each reads what earlier ones wrote. They also share one random source, so the order
 * of the drawing steps is part of the result: the same seed and choices give the same draws.
 */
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
    state.rand.Seed(seed);
    if (observer != nullptr) {
        observer->StepDone(RunStep::kResetRun);
    }
}

void RunTrials(RunState& state, RunChoices choices, RunObserver* observer) {
    TrialTable& table = state.table;
    RunResults& results = state.results;
    Rand15& rand = state.rand;
    auto done = [observer](RunStep step) {
        if (observer != nullptr) {
            observer->StepDone(step);
        }
    };

    // Model::kNone matches neither branch, so table, results and source stay as they were and no
    // step is reported.
    if (choices.model == Model::kHidden) {
        // With Sets::kExcluded, rejected draws use up extra numbers, so the settings drawn next
        // can differ from those of a kAll run with the same seed.
        PickCommon(table, rand, choices.sets);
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
        CountUnlike(table, results.unlikeCount, results.unlikeRate);
        done(RunStep::kCountUnlike);
        CountCommon(table, results.commonCounts);
        done(RunStep::kCountCommon);
        CountMeasureL(table, results.measureLCounts);
        done(RunStep::kCountMeasureL);
        CountMeasureR(table, results.measureRCounts);
        done(RunStep::kCountMeasureR);
    } else if (choices.model == Model::kQuantum) {
        // This branch never writes commonCounts, which keeps the text of an earlier
        // hidden-variable run.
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
        CountUnlike(table, results.unlikeCount, results.unlikeRate);
        done(RunStep::kCountUnlike);
        CountMeasureL(table, results.measureLCounts);
        done(RunStep::kCountMeasureL);
        // Counted after the adjustment, so these are the settings as moved, not as drawn.
        CountMeasureR(table, results.measureRCounts);
        done(RunStep::kCountMeasureR);
    }
}

}  // namespace zavav
