// What the page's lab workers call. A batch is split into shares of consecutive
// seeds, one per worker: each worker counts its share slice by slice (so that it can
// report progress between slices) and hands over the share as the lab's JSON; one
// worker then reads the shares back and merges them, as `zavav-cli stats merge`
// does, and gives the batch's JSON and its summary rows in both languages.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "explore/chart_scheme.h"
#include "sim/reference_rates.h"
#include "lab/batch.h"
#include "lab/batch_json.h"
#include "lab/convergence.h"
#include "lab/summary_rows.h"
#include "web/binding.h"

namespace zavav {
namespace {

struct LabState {
    RunChoices choices;
    uint32_t nextSeed = 0;
    bool empty = true;
    BatchResult share;
    BatchResult slice;
    BatchResult merged;
    std::vector<SummaryRow> rows;
    std::vector<uint16_t> shareCounts;   // the share's runs' unlike counts, in seed order
    std::vector<uint16_t> mergedCounts;  // the batch's, its shares' put end to end
    RateRange convergenceRange;          // of the last convergence given
};

LabState& State() {
    static LabState state;
    return state;
}

}  // namespace
}  // namespace zavav

using namespace zavav;

extern "C" {

// The choices are places among their names (web/binding.h).
EMSCRIPTEN_KEEPALIVE void zavav_lab_begin(uint32_t seedFrom, int model, int sets) {
    LabState& s = State();
    s.choices = ChoicesAt(model, sets);
    s.nextSeed = seedFrom;
    s.empty = true;
    s.share = BatchResult{};
    s.shareCounts.clear();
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
    const size_t counted = s.shareCounts.size();
    s.shareCounts.resize(counted + runs);
    request.unlikeCounts = s.shareCounts.data() + counted;
    BatchResult& into = s.empty ? s.share : s.slice;
    into = BatchResult{};
    RunBatch(request, into);
    if (!s.empty) {
        MergeBatchResults(s.share, s.slice);
    }
    s.empty = false;
    s.nextSeed += runs;  // wraps from 4294967295 to 0, as the seeds do
}

// The share counted since zavav_lab_begin (at least one step), as the lab's JSON in
// the out-box; returns its size.
EMSCRIPTEN_KEEPALIVE int zavav_lab_share() {
    return GiveText(BatchJson(State().share));
}

// Where the share's unlike counts stand, one 16-bit count per run in seed order (as
// many as the steps counted): the worker hands them to the merge with the share.
EMSCRIPTEN_KEEPALIVE const uint16_t* zavav_lab_counts() {
    return State().shareCounts.data();
}

// Starts a merge of shares.
EMSCRIPTEN_KEEPALIVE void zavav_lab_merge_begin() {
    State().merged = BatchResult{};
}

// Reads the share in the in-box, as the lab's JSON, and adds it. Returns 0, or the
// size of why it was not added (in the out-box): not a result, other choices than
// the shares before it, or seeds shared with them.
EMSCRIPTEN_KEEPALIVE int zavav_lab_merge_add() {
    LabState& s = State();
    BatchResult share;
    if (const std::string why = ReadBatchJson(TextIn(), share); !why.empty()) {
        return GiveText("a share is not a result: " + why);
    }
    if (s.merged.runs == 0) {
        s.merged = std::move(share);
        return 0;
    }
    switch (MergeBatchResults(s.merged, share)) {
        case MergeError::kNone:
            return 0;
        case MergeError::kOtherChoices:
            return GiveText("a share has other choices than those before it");
        case MergeError::kOverlap:
            break;
    }
    return GiveText("the seeds of a share overlap those before it");
}

// The merged batch as the lab's JSON, in the out-box; returns its size.
EMSCRIPTEN_KEEPALIVE int zavav_lab_merged() {
    return GiveText(BatchJson(State().merged));
}

// Room for the batch's unlike counts, `runs` of them: the worker writes its shares'
// counts there end to end, in seed order, before asking for the convergence.
EMSCRIPTEN_KEEPALIVE uint16_t* zavav_lab_counts_in(uint32_t runs) {
    std::vector<uint16_t>& counts = State().mergedCounts;
    counts.assign(runs, 0);
    return counts.data();
}

// The convergence of the batch's mean, from the counts written by zavav_lab_counts_in,
// as JSON in the out-box: [[runs, mean, low, high], ...]. Returns its size.
EMSCRIPTEN_KEEPALIVE int zavav_lab_convergence() {
    std::string json = "[";
    char point[128];
    double low = kShownRateLow;
    double high = kShownRateHigh;
    for (const ConvergencePoint& p : ConvergencePoints(State().mergedCounts)) {
        low = std::min(low, p.low);
        high = std::max(high, p.high);
        std::snprintf(point, sizeof point, "%s[%llu,%.17g,%.17g,%.17g]", json.size() > 1 ? "," : "",
                      static_cast<unsigned long long>(p.runs), p.mean, p.low, p.high);
        json += point;
    }
    State().convergenceRange = ConvergenceRange(low, high);
    return GiveText(json + "]");
}

// How the charts draw the merged batch, by the desktop charts' scheme, as JSON in the
// out-box; returns its size. Asked after zavav_lab_convergence, whose range it gives.
// {colour, fill, band, line, label: CSS colours; references: [{rate, label}];
//  bars: {first, last}, the unlike counts the histogram draws; histogram, convergence:
//  {low, high}, the rates each chart shows for this batch (of several batches, the
//  union); ticks: {narrow, wide, wideOver}, the rate axes' label steps}.
EMSCRIPTEN_KEEPALIVE int zavav_lab_chart() {
    const LabState& s = State();
    const Rgb colour = ChoicesRgb(s.merged.choices);
    const CountBars bars = HistogramBars(s.merged.min.unlikeCount, s.merged.max.unlikeCount,
                                         static_cast<int>(kTrialCount));
    const RateRange histogram = HistogramRange(bars.first, bars.last, kTrialCount);
    std::string json = "{\"colour\":\"" + CssColour(colour) + "\",\"fill\":\"" +
                       CssColour(colour, kHistogramFillAlpha) + "\",\"band\":\"" +
                       CssColour(colour, kBandAlpha) + "\",\"line\":\"" +
                       CssColour(kReferenceLineRgb) + "\",\"label\":\"" +
                       CssColour(kReferenceLabelRgb) + "\",\"references\":[";
    char part[512];
    for (const ReferenceRate& r : kReferenceRates) {
        std::snprintf(part, sizeof part, "%s{\"rate\":%.17g,\"label\":\"%s\"}",
                      &r == kReferenceRates ? "" : ",", r.rate, r.label);
        json += part;
    }
    std::snprintf(part, sizeof part,
                  "],\"bars\":{\"first\":%d,\"last\":%d},\"histogram\":{\"low\":%.17g,"
                  "\"high\":%.17g},",
                  bars.first, bars.last, histogram.low, histogram.high);
    json += part;
    std::snprintf(part, sizeof part,
                  "\"convergence\":{\"low\":%.17g,\"high\":%.17g},\"ticks\":{\"narrow\":%.17g,"
                  "\"wide\":%.17g,\"wideOver\":%.17g}}",
                  s.convergenceRange.low, s.convergenceRange.high, kRateTickNarrow,
                  kRateTickWide, kRateTickWideOver);
    return GiveText(json + part);
}

// The merged batch's summary rows in Japanese (0) or English (1), each row's label
// and value given by the two calls after it; returns how many rows there are.
EMSCRIPTEN_KEEPALIVE int zavav_lab_summary(int english) {
    LabState& s = State();
    s.rows = SummaryRows(s.merged, english ? UiLanguage::kEnglish : UiLanguage::kJapanese);
    return static_cast<int>(s.rows.size());
}

EMSCRIPTEN_KEEPALIVE int zavav_lab_summary_label(int row) {
    const auto& rows = State().rows;
    return GiveText(row >= 0 && row < static_cast<int>(rows.size()) ? rows[row].label : "");
}

EMSCRIPTEN_KEEPALIVE int zavav_lab_summary_value(int row) {
    const auto& rows = State().rows;
    return GiveText(row >= 0 && row < static_cast<int>(rows.size()) ? rows[row].value : "");
}

}  // extern "C"
