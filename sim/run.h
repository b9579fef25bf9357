#pragma once

#include <cstdint>

#include "sim/count_text.h"
#include "sim/rand15.h"
#include "sim/trial_table.h"

namespace zavav {

inline constexpr int kModelHidden = 0;   // hidden variables used: instruction sets
inline constexpr int kModelQuantum = 1;  // hidden variables not used

// The two options of a run, as the dialog's radio groups give them (-1: none selected).
struct RunChoices {
    int m_modelChoice = kModelHidden;
    int m_setChoice = 0;  // 0 keeps sets 0 and 4 out; any other value admits all eight
};

// The five result fields of a run.
struct RunResults {
    CountText m_commonCounts;
    CountText m_measureLCounts;
    CountText m_measureRCounts;
    CountText m_unlikeCount;
    double m_unlikeRate = 0;
};

// Everything a run reads and writes besides its choices.
struct RunState {
    Rand15 m_rand;
    TrialTable m_table = {};
    RunResults m_results;
    int m_page = 0;        // page of the table picture on the screen, 0..33
    int m_pageNumber = 0;  // the same number, as the page field shows it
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

// Seeds the source and returns the picture to page 0.
void ResetRun(RunState& state, uint32_t seed, RunObserver* observer = nullptr);
// The draws, model steps and statistics of the chosen model; does nothing for a
// model choice other than 0 or 1. Must follow ResetRun.
void RunTrials(RunState& state, RunChoices choices, RunObserver* observer = nullptr);

}  // namespace zavav
