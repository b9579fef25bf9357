#pragma once

#include <cstdint>

#include "sim/choices.h"
#include "sim/count_text.h"
#include "sim/rand15.h"
#include "sim/trial_table.h"

namespace zavav {

// The five result fields of a run.
struct RunResults {
    CountText commonCounts;
    CountText measureLCounts;
    CountText measureRCounts;
    CountText unlikeCount;
    double unlikeRate = 0;
};

// Everything a run reads and writes besides its choices.
struct RunState {
    Rand15 rand;
    TrialTable table = {};
    RunResults results;
};

// The steps of a run, in the order RunTrials reports them.
enum class RunStep {
    kResetRun,
    kPickCommon,
    kPickMeasureL,
    kPickMeasureR,
    kPickQuantumSpins,
    kApplyInstructionSets,
    kSpinsFromVariables,
    kMarkUnlike,
    kAdjustRightSetting,
    kCountUnlike,
    kCountCommon,
    kCountMeasureL,
    kCountMeasureR,
};

// Told after every step, so that a host can build picture rows between the steps
// and refresh its controls after each statistic without repeating the step order.
class RunObserver {
  public:
    virtual void StepDone(RunStep step) = 0;

  protected:
    ~RunObserver() = default;
};

// The calendar time in whole seconds, the seed a run takes in the program.
uint32_t CalendarSeconds();

// Seeds the source.
void ResetRun(RunState& state, uint32_t seed, RunObserver* observer = nullptr);
// The draws, model steps and statistics of the chosen model; does nothing for
// Model::kNone. Must follow ResetRun.
void RunTrials(RunState& state, RunChoices choices, RunObserver* observer = nullptr);

}  // namespace zavav
