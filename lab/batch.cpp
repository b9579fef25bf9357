#include "lab/batch.h"

#include <cmath>
#include <stdexcept>

namespace zavav {

// A plain, one-thread stand-in for the batch: each run is the dialog's own run.

RunSummary SummarizeRun(uint32_t seed, RunChoices choices) {
    static thread_local RunState state;
    ResetRun(state, seed);
    RunTrials(state, choices);
    RunSummary s;
    const TrialTable& t = state.m_table;
    for (int i = 0; i < kTrialCount; ++i) {
        if (choices.m_modelChoice == kModelHidden) {
            ++s.m_commonCounts[t.m_common[i]];
        }
        ++s.m_measureLCounts[t.m_measureL[i]];
        ++s.m_measureRCounts[t.m_measureR[i]];
        s.m_unlikeCount += t.m_unlike[i];
        ++s.m_pairTrials[t.m_measureL[i]][t.m_measureR[i]];
        s.m_pairUnlike[t.m_measureL[i]][t.m_measureR[i]] += t.m_unlike[i];
    }
    return s;
}

BatchStatus RunBatch(const BatchRequest& request, BatchResult& result) {
    if (request.m_runs == 0 || request.m_runs > kSeedCount || request.m_threads < 0 ||
        request.m_threads > 1024 ||
        (request.m_choices.m_modelChoice != kModelHidden &&
         request.m_choices.m_modelChoice != kModelQuantum)) {
        throw std::invalid_argument("batch out of range");
    }
    result = BatchResult{};
    result.m_choices = request.m_choices;
    result.m_choices.m_setChoice = request.m_choices.m_setChoice != 0 ? 1 : 0;
    result.m_seedRanges = {{request.m_seedFrom, request.m_runs}};
    result.m_min = {kTrialCount + 1, 0};
    result.m_max = {-1, 0};
    for (uint64_t i = 0; i < request.m_runs; ++i) {
        if (request.m_cancel != nullptr && request.m_cancel->load(std::memory_order_relaxed)) {
            return BatchStatus::kCancelled;
        }
        const uint32_t seed = static_cast<uint32_t>(request.m_seedFrom + i);
        const RunSummary s = SummarizeRun(seed, request.m_choices);
        ++result.m_runs;
        ++result.m_unlikeHistogram[s.m_unlikeCount];
        for (int k = 0; k < kInstructionSetCount; ++k) {
            result.m_commonTotals[k] += s.m_commonCounts[k];
        }
        for (int k = 0; k < kSettingCount; ++k) {
            result.m_measureLTotals[k] += s.m_measureLCounts[k];
            result.m_measureRTotals[k] += s.m_measureRCounts[k];
            for (int r = 0; r < kSettingCount; ++r) {
                result.m_pairTrials[k][r] += s.m_pairTrials[k][r];
                result.m_pairUnlike[k][r] += s.m_pairUnlike[k][r];
            }
        }
        const int u = static_cast<int>(s.m_unlikeCount);
        if (u < result.m_min.m_unlikeCount || (u == result.m_min.m_unlikeCount && seed < result.m_min.m_seed)) {
            result.m_min = {u, seed};
        }
        if (u > result.m_max.m_unlikeCount || (u == result.m_max.m_unlikeCount && seed < result.m_max.m_seed)) {
            result.m_max = {u, seed};
        }
        if (request.m_unlikeCounts != nullptr) {
            request.m_unlikeCounts[i] = static_cast<uint16_t>(u);
        }
        if (request.m_runsDone != nullptr) {
            request.m_runsDone->fetch_add(1, std::memory_order_relaxed);
        }
    }
    return BatchStatus::kDone;
}

RateSummary SummarizeRates(const BatchResult& result) {
    RateSummary r;
    double sum = 0;
    for (int k = 0; k < kUnlikeCountValues; ++k) {
        sum += static_cast<double>(result.m_unlikeHistogram[k]) * k;
        if (k < kFiveNinthsCount) {
            r.m_belowFiveNinths += result.m_unlikeHistogram[k];
        }
    }
    const double n = static_cast<double>(result.m_runs);
    r.m_mean = sum / n / kTrialCount;
    if (result.m_runs > 1) {
        double squares = 0;
        for (int k = 0; k < kUnlikeCountValues; ++k) {
            const double d = k / double(kTrialCount) - r.m_mean;
            squares += static_cast<double>(result.m_unlikeHistogram[k]) * d * d;
        }
        r.m_stddev = std::sqrt(squares / (n - 1));
        r.m_ci95Low = r.m_mean - 1.96 * *r.m_stddev / std::sqrt(n);
        r.m_ci95High = r.m_mean + 1.96 * *r.m_stddev / std::sqrt(n);
    }
    return r;
}

MergeError MergeBatchResults(BatchResult&, const BatchResult&) {
    return MergeError::kOtherChoices;
}

}  // namespace zavav
