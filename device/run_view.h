#pragma once

#include <cstdint>

#include "sim/choices.h"
#include "sim/run.h"
#include "sim/trial_table.h"

namespace zavav {

// Which right settings the model without hidden variables moved on. The trial
// table keeps only the setting after the move, and that does not tell: a like pair
// at settings (s, s+1) was drawn so as often as it was drawn at (s, s) and moved.
// So the moves are recorded while the run makes them.
struct RightSettingMoves {
    uint8_t moved[kTrialCount] = {};  // 1 when trial i's right setting was moved on
};

// Records the moves of a run: keeps the right settings as drawn and compares them
// after the adjustment. A run without the adjustment (hidden variables) moves
// nothing. Chain it into the run as its observer; next hears every step after it.
class MoveRecorder : public RunObserver {
  public:
    MoveRecorder(const TrialTable& table, RightSettingMoves& moves, RunObserver* next = nullptr)
        : m_table(table), m_moves(moves), m_next(next) {}
    void StepDone(RunStep step) override;

  private:
    const TrialTable& m_table;
    RightSettingMoves& m_moves;
    RunObserver* m_next;
    uint8_t m_drawn[kTrialCount] = {};
};

// A finished run as the view reads it: the trial table, the choices it ran with and
// its recorded moves. Names them only; the host owns all three.
struct DeviceRun {
    const TrialTable& table;
    RunChoices choices;
    const RightSettingMoves& moves;
};

// The rate a model reaches in the long run, as a fraction: 5/9 with hidden
// variables and mixed sets only, 2/3 with all eight sets, 1/2 without them.
struct Fraction {
    int numerator;
    int denominator;
};
Fraction LongRunRate(RunChoices choices);

// The tallies of the first `trials` trials (0..1000).
struct Tallies {
    int trials = 0;
    int unlike = 0;
    // The rate so far cut to hundredths, as the dialog cuts its rate field: at
    // 1000 trials it is that field's value.
    int rateHundredths = 0;
    double Rate() const { return rateHundredths * 0.01; }
};
Tallies TallyFirst(const TrialTable& table, int trials);

}  // namespace zavav
