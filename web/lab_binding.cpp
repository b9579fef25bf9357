// What the page's lab worker calls: a batch of consecutive seeds counted slice by
// slice, so that the worker can report progress between slices, and the batch's
// figures as one array of numbers for JavaScript.
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "dialog/radio_choices.h"
#include "lab/batch.h"

namespace zavav {
namespace {

// The report's layout, read by web/lab_worker.js in the same order.
constexpr int kHistogramAt =
    10 + kInstructionSetCount + 2 * kSettingCount + 2 * kSettingCount * kSettingCount;  // 42
constexpr int kReportSize = kHistogramAt + kUnlikeCountValues;

struct LabState {
    RunChoices choices;
    uint32_t nextSeed = 0;
    bool empty = true;
    BatchResult total;
    BatchResult slice;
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

}  // namespace
}  // namespace zavav

using namespace zavav;

extern "C" {

EMSCRIPTEN_KEEPALIVE void zavav_lab_begin(uint32_t seedFrom, int modelChoice, int setChoice) {
    LabState& s = State();
    s.choices = ChoicesFromRadios(modelChoice, setChoice);
    s.nextSeed = seedFrom;
    s.empty = true;
}

// Counts the next `runs` seeds (1 and more) into the batch. Slices merge exactly:
// the batch's totals do not depend on how it was sliced.
EMSCRIPTEN_KEEPALIVE void zavav_lab_step(uint32_t runs) {
    LabState& s = State();
    BatchRequest request;
    request.m_seedFrom = s.nextSeed;
    request.m_runs = runs;
    request.m_choices = s.choices;
    request.m_threads = 1;  // a worker is one thread
    BatchResult& into = s.empty ? s.total : s.slice;
    into = BatchResult{};
    RunBatch(request, into);
    if (!s.empty) {
        MergeBatchResults(s.total, s.slice);
    }
    s.empty = false;
    s.nextSeed += runs;  // wraps from 4294967295 to 0, as the seeds do
}

// runs, mean, stddev, ci95 low and high (NaN for a single run), runs below 5/9,
// min unlike count and its seed, max and its seed, common totals (8), left and
// right setting totals (3 + 3), pair trials and pair unlike (3 x 3 each, by left
// then right setting), then the histogram of unlike counts 0..1000.
EMSCRIPTEN_KEEPALIVE const double* zavav_lab_report() {
    LabState& s = State();
    const BatchResult& r = s.total;
    const RateSummary rates = SummarizeRates(r);
    const double none = std::numeric_limits<double>::quiet_NaN();
    double* at = s.report;
    *at++ = static_cast<double>(r.m_runs);
    *at++ = rates.m_mean;
    *at++ = rates.m_stddev.value_or(none);
    *at++ = rates.m_ci95Low.value_or(none);
    *at++ = rates.m_ci95High.value_or(none);
    *at++ = static_cast<double>(rates.m_belowFiveNinths);
    *at++ = r.m_min.m_unlikeCount;
    *at++ = r.m_min.m_seed;
    *at++ = r.m_max.m_unlikeCount;
    *at++ = r.m_max.m_seed;
    at = Put(at, r.m_commonTotals);
    at = Put(at, r.m_measureLTotals);
    at = Put(at, r.m_measureRTotals);
    for (const auto& row : r.m_pairTrials) {
        at = Put(at, row);
    }
    for (const auto& row : r.m_pairUnlike) {
        at = Put(at, row);
    }
    Put(at, r.m_unlikeHistogram);
    return s.report;
}

}  // extern "C"
