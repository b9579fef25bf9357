// What the page's lab workers call. A batch is split into shares of consecutive
// seeds, one per worker: each worker counts its share slice by slice (so that it can
// report progress between slices) and hands over the share's exact totals as one
// array of numbers; one worker then merges the shares with the lab's own merge and
// gives the batch's figures as another array.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <limits>

#include "dialog/radio_choices.h"
#include "lab/batch.h"

namespace zavav {
namespace {

// A share's totals, read and written by web/lab_worker.js in this order: runs, first
// seed, min unlike count and its seed, max and its seed, common totals (8), left and
// right setting totals (3 + 3), pair trials and pair unlike (3 x 3 each, by left then
// right setting), then the histogram of unlike counts 0..1000. Every number is an
// integer far below 2^53, so a double carries it exactly.
constexpr int kTotalsHistogramAt =
    6 + kInstructionSetCount + 2 * kSettingCount + 2 * kSettingCount * kSettingCount;  // 38
constexpr int kTotalsSize = kTotalsHistogramAt + kUnlikeCountValues;

// The batch's figures: runs, mean, stddev, ci95 low and high (NaN for a single run),
// runs below 5/9, then the totals from the min unlike count on, as above.
constexpr int kReportSize = 6 + kTotalsSize - 2;

struct LabState {
    RunChoices choices;
    uint32_t nextSeed = 0;
    bool empty = true;
    BatchResult share;
    BatchResult slice;
    BatchResult merged;
    double totals[kTotalsSize];
    double report[kReportSize];
};

LabState& State() {
    static LabState state;
    return state;
}

template <typename T, size_t N>
double* Put(double* at, const T (&values)[N]) {
    for (const T& v : values) {
        *at++ = static_cast<double>(v);
    }
    return at;
}

template <typename T, size_t N>
const double* Take(const double* at, T (&values)[N]) {
    for (T& v : values) {
        v = static_cast<T>(*at++);
    }
    return at;
}

// Everything but runs and seeds, from the min unlike count on.
double* PutCounts(double* at, const BatchResult& r) {
    *at++ = r.min.unlikeCount;
    *at++ = r.min.seed;
    *at++ = r.max.unlikeCount;
    *at++ = r.max.seed;
    at = Put(at, r.commonTotals);
    at = Put(at, r.measureLTotals);
    at = Put(at, r.measureRTotals);
    for (const auto& row : r.pairTrials) {
        at = Put(at, row);
    }
    for (const auto& row : r.pairUnlike) {
        at = Put(at, row);
    }
    return Put(at, r.unlikeHistogram);
}

}  // namespace
}  // namespace zavav

using namespace zavav;

extern "C" {

EMSCRIPTEN_KEEPALIVE void zavav_lab_begin(uint32_t seedFrom, int modelChoice, int setChoice) {
    LabState& s = State();
    s.choices = ChoicesFromRadios(modelChoice, setChoice);
    s.nextSeed = seedFrom;
    s.empty = true;
    s.share = BatchResult{};
}

// Counts the next `runs` seeds (1 and more) into the share. Slices merge exactly:
// the share's totals do not depend on how it was sliced.
EMSCRIPTEN_KEEPALIVE void zavav_lab_step(uint32_t runs) {
    LabState& s = State();
    BatchRequest request;
    request.seedFrom = s.nextSeed;
    request.runs = runs;
    request.choices = s.choices;
    request.threads = 1;  // a worker is one thread
    BatchResult& into = s.empty ? s.share : s.slice;
    into = BatchResult{};
    RunBatch(request, into);
    if (!s.empty) {
        MergeBatchResults(s.share, s.slice);
    }
    s.empty = false;
    s.nextSeed += runs;  // wraps from 4294967295 to 0, as the seeds do
}

// The share counted since zavav_lab_begin (at least one step).
EMSCRIPTEN_KEEPALIVE const double* zavav_lab_totals() {
    LabState& s = State();
    const BatchResult& r = s.share;
    double* at = s.totals;
    *at++ = static_cast<double>(r.runs);
    *at++ = r.seedRanges.empty() ? s.nextSeed : r.seedRanges.front().first;
    PutCounts(at, r);
    return s.totals;
}

// Starts a merge of shares counted with these choices. Returns where the page's
// worker writes each share's totals before zavav_lab_merge_add.
EMSCRIPTEN_KEEPALIVE double* zavav_lab_merge_begin(int modelChoice, int setChoice) {
    LabState& s = State();
    s.merged = BatchResult{};
    s.merged.choices = ChoicesFromRadios(modelChoice, setChoice);
    return s.totals;
}

// Adds the share whose totals were written at zavav_lab_merge_begin's address.
// Returns 0, or 1 when its seeds overlap those merged before (nothing is added).
EMSCRIPTEN_KEEPALIVE int zavav_lab_merge_add() {
    LabState& s = State();
    BatchResult share;
    share.choices = s.merged.choices;
    const double* at = s.totals;
    share.runs = static_cast<uint64_t>(*at++);
    share.seedRanges = {{static_cast<uint32_t>(*at++), share.runs}};
    share.min.unlikeCount = static_cast<int>(*at++);
    share.min.seed = static_cast<uint32_t>(*at++);
    share.max.unlikeCount = static_cast<int>(*at++);
    share.max.seed = static_cast<uint32_t>(*at++);
    at = Take(at, share.commonTotals);
    at = Take(at, share.measureLTotals);
    at = Take(at, share.measureRTotals);
    for (auto& row : share.pairTrials) {
        at = Take(at, row);
    }
    for (auto& row : share.pairUnlike) {
        at = Take(at, row);
    }
    Take(at, share.unlikeHistogram);
    return MergeBatchResults(s.merged, share) == MergeError::kNone ? 0 : 1;
}

// The merged batch's figures (kReportSize numbers, laid out as above).
EMSCRIPTEN_KEEPALIVE const double* zavav_lab_report() {
    LabState& s = State();
    const BatchResult& r = s.merged;
    const RateSummary rates = SummarizeRates(r);
    const double none = std::numeric_limits<double>::quiet_NaN();
    double* at = s.report;
    *at++ = static_cast<double>(r.runs);
    *at++ = rates.mean;
    *at++ = rates.stddev.value_or(none);
    *at++ = rates.ci95Low.value_or(none);
    *at++ = rates.ci95High.value_or(none);
    *at++ = static_cast<double>(rates.belowFiveNinths);
    PutCounts(at, r);
    return s.report;
}

}  // extern "C"
