#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "evidence/experiments.h"
#include "evidence/tail_bounds.h"
#include "explore/chsh.h"
#include "sim/choices.h"

namespace zavav {

// The evidence view: every decision between the records, the engine and the screen,
// made once for the explorer window's tab of real experiments and the page's evidence
// panel. Words are the screens' own, from the one catalogue; the figures and what they
// mean are decided here.

// One line of the counts' table, worked out: the pair of settings, its counts, the
// spins alike and unlike, its correlation E, whether S takes it with a minus (the pair
// (1,1)), and the games won there (alike spins win, but unlike at (1,1)).
struct EvidenceRow {
    int left = 0;
    int right = 0;
    OutcomeCounts outcomes = {};  // ++, +−, −+, −−
    uint64_t trials = 0;
    uint64_t alike = 0;
    uint64_t unlike = 0;
    double correlation = 0;
    bool subtracted = false;
    bool winsAlike = true;
    uint64_t wins = 0;
};

struct EvidenceTable {
    const ExperimentRecord* record = nullptr;  // the record with counts: Delft's
    std::array<EvidenceRow, 4> rows = {};      // (0,0), (0,1), (1,0), (1,1)
    double s = 0;
    double sError = 0;
    uint64_t trials = 0;
    uint64_t wins = 0;
    double winRate = 0;
    double localTail = 0;  // P(X ≥ wins | trials, 3/4): the most luck gives a local model
};

// Delft's table: the first record with counts.
EvidenceTable MakeEvidenceTable();

// "Could luck explain it?": with free, uniform settings the best local strategy wins
// each trial with chance 3/4, so its wins in n trials follow Binomial(n, 3/4) exactly.
// The chart shows that distribution with the experiment's win rate marked at n trials,
// for the experiment's own n and for more.
inline constexpr std::array<uint64_t, 3> kLuckTrialChoices = {245, 1000, 10000};

struct LuckBar {
    uint64_t wins = 0;
    double chance = 0;  // P(X = wins)
    bool tail = false;  // at or beyond the mark: shaded
};

struct LuckChart {
    uint64_t trials = 0;
    uint64_t mark = 0;          // wins at the experiment's win rate: ⌈n · rate⌉ (196 at 245)
    double tail = 0;            // P(X ≥ mark | n, 3/4)
    double mean = 0;            // 3n/4
    double spread = 0;          // the standard deviation √(3n)/4
    std::vector<LuckBar> bars;  // every count of wins from the first shown to the last
    double chanceTop = 0;       // the chance axis' top: above the tallest bar, rounded
    double chanceStep = 0;      // between its labels
    uint64_t winsStep = 0;      // between the wins axis' labels
};

// Bars from five spreads below the mean to five above it or one beyond the mark,
// whichever is further. `trials` at least 1.
LuckChart MakeLuckChart(const EvidenceTable& table, uint64_t trials);

// Luck's histogram of the estimated S: many runs of a local model (each run of `trials`
// trials), their S against the experiment's: the eight strategies at S = 2 drawn afresh
// each trial, or with `memory` the model that gives up the pair of settings with the
// most trials so far (ChshLuckRequest::memory). Each is one model's luck, not the most
// a local model can have; the bound is on the wins (LuckChart). The runs take at most
// `budget` trials in all (and at most kMaxLuckRuns): the desktop spends up to 10^9, the
// page, on one thread, far fewer.
inline constexpr uint64_t kDesktopLuckBudget = 1000000000;
inline constexpr uint64_t kPageLuckBudget = 50000000;
ChshLuckRequest MakeLuckRequest(const EvidenceTable& table, uint64_t trials, uint64_t budget,
                                uint64_t seed, bool memory = false);

struct LuckHistogramBar {
    double from = 0;  // S, the bar's left edge; the bar is binWidth wide
    uint64_t runs = 0;
    bool atLeastMark = false;  // wholly at or above the mark: shaded
};

struct LuckHistogramView {
    double low = 0;  // the S axis shown
    double high = 0;
    double step = 0;  // between its labels
    double binWidth = 0;
    std::vector<LuckHistogramBar> bars;  // within low to high
    uint64_t tallest = 0;
    double mark = 0;
    uint64_t runs = 0;
    uint64_t atLeastMark = 0;
    double shareAtLeastMark = 0;  // atLeastMark / runs
    bool memory = false;          // the local model with memory's runs, not the eight strategies'
};

LuckHistogramView MakeLuckHistogram(const ChshLuck& luck, double mark);

// The axis step for a span: 1, 2 or 5 times a power of ten, giving at most `most`
// labels.
double NiceStep(double span, int most);

}  // namespace zavav
