#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/run_summary.h"
#include "sim/run.h"
#include "threads/pool.h"

namespace zavav {

// The lab: many seeded runs summarised at once. Every run it counts is exactly the
// run the dialog performs with that seed (same draws, same table); the lab only
// computes the counts faster and adds them up.

inline constexpr int kUnlikeCountValues = kTrialCount + 1;  // a run has 0..1000 unlike trials
inline constexpr uint64_t kSeedCount = uint64_t{1} << 32;   // every seed of the random source
// 555/1000 < 5/9 < 556/1000: a run is below 5/9 when its unlike count is below 556.
inline constexpr int kFiveNinthsCount = 556;

// Seeds first, first + 1, ..., count of them, wrapping from 4294967295 to 0.
struct SeedRange {
    uint32_t first = 0;
    uint64_t count = 0;  // 1..kSeedCount

    friend bool operator==(const SeedRange&, const SeedRange&) = default;
};

// The lowest or highest unlike count of a batch with the numerically smallest seed
// that reached it (not the first in the batch's order, so that shards merge to the
// same answer whichever way the seeds were split).
struct UnlikeExtreme {
    int unlikeCount = 0;
    uint32_t seed = 0;

    friend bool operator==(const UnlikeExtreme&, const UnlikeExtreme&) = default;
};

// Exact integer totals of a batch: the same for any number of threads and any split
// of the seeds into shards.
struct BatchResult {
    RunChoices choices;  // model Model::kHidden or Model::kQuantum; set choice 0 or 1
    // The seeds counted: disjoint, joined where they touch, ascending by first
    // (a range that wraps past 4294967295 is one range). One range for one batch.
    std::vector<SeedRange> seedRanges;
    uint64_t runs = 0;
    uint64_t unlikeHistogram[kUnlikeCountValues] = {};  // runs with each unlike count
    uint64_t commonTotals[kInstructionSetCount] = {};   // all 0 in the quantum model
    uint64_t measureLTotals[kSettingCount] = {};
    uint64_t measureRTotals[kSettingCount] = {};
    uint64_t pairTrials[kSettingCount][kSettingCount] = {};
    uint64_t pairUnlike[kSettingCount][kSettingCount] = {};
    UnlikeExtreme min;
    UnlikeExtreme max;

    friend bool operator==(const BatchResult& a, const BatchResult& b);
};

// The per-run rate unlike/1000 over a batch, computed from the histogram's exact
// sums so that it does not depend on how the batch was split.
struct RateSummary {
    double mean = 0;
    std::optional<double> stddev;   // sample standard deviation; none for a single run
    std::optional<double> ci95Low;  // mean -/+ 1.96 * stddev / sqrt(runs)
    std::optional<double> ci95High;
    uint64_t belowFiveNinths = 0;  // runs with fewer than kFiveNinthsCount unlike trials
};
RateSummary SummarizeRates(const BatchResult& result);

struct BatchRequest {
    uint32_t seedFrom = 0;
    uint64_t runs = 0;  // 1..kSeedCount
    RunChoices choices;
    int threads = 0;  // 1..1024; 0: one per hardware thread

    // Optional, for a host that shows progress or lets the user stop (all may be null):
    // - runsDone is raised (relaxed) as runs are finished; poll it from any thread;
    // - when *cancel becomes true the batch stops within a few milliseconds;
    // - unlikeCounts, when given, must hold runs entries; entry i receives the
    //   unlike count of seed seedFrom + i (for a chart of the runs in order).
    std::atomic<uint64_t>* runsDone = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    uint16_t* unlikeCounts = nullptr;

    // Optional: threadsUsed, when given, receives the threads the batch meant to use
    // (never more than there are pieces of work) and ran on. A helper thread that the
    // system cannot start is not fatal (see RunBlocks): the threads that run share
    // out its work, so the result is exactly the same, only later.
    ThreadCounts* threadsUsed = nullptr;
    // Starts the helper threads (null: std::thread); tests make it fail.
    ThreadStarter startThread;
};

// How many runs a batch may be asked for, as people type it (the tool's --runs and
// the statistics window alike): a whole number from 1 to kSeedCount, read by
// ReadWholeNumber. Returns an empty string and stores the number, or leaves `runs`
// alone and returns why in ReadWholeNumber's words.
inline constexpr uint64_t kLeastBatchRuns = 1;
std::string ReadBatchRuns(std::string_view text, uint64_t& runs);

enum class BatchStatus { kDone, kCancelled };

// Runs seeds seedFrom .. seedFrom + runs - 1 (modulo 2^32) on the calling
// thread and threads - 1 more, and fills result. Memory stays bounded whatever
// runs is. A cancelled batch leaves result as it was (only unlikeCounts, when given,
// holds the counts of the runs finished before the cancel). Throws
// std::invalid_argument for runs, threads or choices out of range.
BatchStatus RunBatch(const BatchRequest& request, BatchResult& result);

// The summary of one run (a batch of one run).
RunSummary SummarizeRun(uint32_t seed, RunChoices choices);

enum class MergeError { kNone, kOtherChoices, kOverlap };
// Adds `from` into `into`, as if one batch had counted both seed sets. Refuses
// (and leaves `into` unchanged) results of other choices or shared seeds.
MergeError MergeBatchResults(BatchResult& into, const BatchResult& from);

}  // namespace zavav
