/*
 * Counts many seeded runs on several threads and adds them up as exact integers. RunBatch cuts the
 * seeds into pieces, lets the kernel count each piece into the share of the thread that took it,
 * and sums the shares once the threads are done. Merging two finished results uses the same
 * summing step, after their seed ranges have been laid out between 0 and 2^32 and checked for
 * shared seeds. Rates are worked out from the histogram when asked for and are not stored in the
 * result.
 */
#include "lab/batch.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "lab/kernel.h"
#include "lab/rate_spread.h"
#include "numbers/read_number.h"

namespace zavav {

namespace {

// Runs per piece of work: small enough that a cancel is seen within a few
// milliseconds even on the slowest kernel, large enough that handing out pieces
// costs nothing measurable.
constexpr uint32_t kChunkRuns = 1024;

constexpr int kMaxThreads = 1024;

// A tie goes to the smaller seed, here and in Higher, so the extreme does not depend on which
// thread finished first.
bool Lower(const UnlikeExtreme& a, int count, uint32_t seed) {
    return count < a.unlikeCount || (count == a.unlikeCount && seed < a.seed);
}

bool Higher(const UnlikeExtreme& a, int count, uint32_t seed) {
    return count > a.unlikeCount || (count == a.unlikeCount && seed < a.seed);
}

// One thread's share of a batch: the counts of its runs, and the kernel's totals,
// added to the counts when the share is done.
struct Share {
    BatchResult counts;
    KernelTotals totals;
};

void AddUnlikeCounts(BatchResult& share, uint32_t firstSeed, const uint16_t* counts, uint32_t n) {
    // The first piece of a share starts from 1001 and -1, just outside the possible counts 0 to
    // 1000, so its first run sets both extremes. The zeros of a new BatchResult would pass for a
    // real minimum.
    if (share.runs == 0) {  // extremes that any run replaces
        share.min = {kUnlikeCountValues, 0};
        share.max = {-1, 0};
    }
    for (uint32_t i = 0; i < n; ++i) {
        const int k = counts[i];
        const uint32_t seed = firstSeed + i;  // wraps past 4294967295 like the batch
        ++share.unlikeHistogram[k];
        if (Lower(share.min, k, seed)) {
            share.min = {k, seed};
        }
        if (Higher(share.max, k, seed)) {
            share.max = {k, seed};
        }
    }
    share.runs += n;
}

// Call it once per share, after its last piece, since the kernel's totals cover the whole share.
// The measure totals are the row and column sums of pairTrials: a trial in cell [0][2] adds one to
// measureLTotals[0] and one to measureRTotals[2].
void AddKernelTotals(BatchResult& into, const KernelTotals& totals) {
    for (int c = 0; c < kInstructionSetCount; ++c) {
        into.commonTotals[c] += totals.common[c];
    }
    for (int l = 0; l < kSettingCount; ++l) {
        for (int r = 0; r < kSettingCount; ++r) {
            into.pairTrials[l][r] += totals.pairTrials[l][r];
            into.pairUnlike[l][r] += totals.pairUnlike[l][r];
            into.measureLTotals[l] += totals.pairTrials[l][r];
            into.measureRTotals[r] += totals.pairTrials[l][r];
        }
    }
}

// Adds the runs counted in `from` to `into`: their number, histogram, totals and
// extremes. The choices and the seeds are the caller's.
void AddCounts(BatchResult& into, const BatchResult& from) {
    // A side without runs has no extremes, only zeros that would win as a minimum. Such a side
    // occurs when a thread got no piece, so an empty `into` takes the other's extremes and an
    // empty `from` is passed over.
    if (into.runs == 0) {
        into.min = from.min;
        into.max = from.max;
    } else if (from.runs != 0) {
        if (Lower(into.min, from.min.unlikeCount, from.min.seed)) {
            into.min = from.min;
        }
        if (Higher(into.max, from.max.unlikeCount, from.max.seed)) {
            into.max = from.max;
        }
    }
    into.runs += from.runs;
    for (int k = 0; k < kUnlikeCountValues; ++k) {
        into.unlikeHistogram[k] += from.unlikeHistogram[k];
    }
    for (int c = 0; c < kInstructionSetCount; ++c) {
        into.commonTotals[c] += from.commonTotals[c];
    }
    for (int l = 0; l < kSettingCount; ++l) {
        into.measureLTotals[l] += from.measureLTotals[l];
        into.measureRTotals[l] += from.measureRTotals[l];
        for (int r = 0; r < kSettingCount; ++r) {
            into.pairTrials[l][r] += from.pairTrials[l][r];
            into.pairUnlike[l][r] += from.pairUnlike[l][r];
        }
    }
}

// RunBatch calls this before anything else, so a refused request has changed neither the result
// nor the progress counter. Zero threads pass, as the request for one per hardware thread.
void Validate(const BatchRequest& request) {
    if (request.runs < 1 || request.runs > kSeedCount) {
        throw std::invalid_argument("runs must be from 1 to 4294967296");
    }
    if (request.threads < 0 || request.threads > kMaxThreads) {
        throw std::invalid_argument("threads must be from 1 to 1024");
    }
    if (request.choices.model != Model::kHidden && request.choices.model != Model::kQuantum) {
        throw std::invalid_argument("the model must be hidden or quantum");
    }
}

// Half-open pieces of [0, 2^32) covered by the ranges, ascending.
struct Piece {
    uint64_t begin;
    uint64_t end;
};

std::vector<Piece> Pieces(const std::vector<SeedRange>& ranges) {
    std::vector<Piece> pieces;
    for (const SeedRange& r : ranges) {
        // The sum is made in 64 bits and so can pass 2^32. Ten seeds from 4294967290 end at
        // 4294967300 and become the pieces [4294967290, 4294967296) and [0, 4).
        const uint64_t end = r.first + r.count;
        if (end <= kSeedCount) {
            pieces.push_back({r.first, end});
        } else {
            pieces.push_back({r.first, kSeedCount});
            pieces.push_back({0, end - kSeedCount});
        }
    }
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece& a, const Piece& b) { return a.begin < b.begin; });
    return pieces;
}

// Needs the pieces sorted by begin; then comparing neighbours is enough. Pieces that only touch,
// such as [0, 5) and [5, 9), do not overlap.
bool Overlap(const std::vector<Piece>& sorted) {
    for (size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i].begin < sorted[i - 1].end) {
            return true;
        }
    }
    return false;
}

// Joins touching pieces into ranges; a run of pieces over 4294967295 to 0 is one range.
// The whole circle starts at `wholeFirst`, since it has no start of its own.
std::vector<SeedRange> Join(const std::vector<Piece>& sorted, uint32_t wholeFirst) {
    std::vector<Piece> joined;
    for (const Piece& p : sorted) {
        // Testing for equality is enough because MergeBatchResults has already refused overlapping
        // pieces.
        if (!joined.empty() && joined.back().end == p.begin) {
            joined.back().end = p.end;
        } else {
            joined.push_back(p);
        }
    }
    if (joined.size() == 1 && joined[0].begin == 0 && joined[0].end == kSeedCount) {
        return {{wholeFirst, kSeedCount}};
    }
    std::vector<SeedRange> ranges;
    for (const Piece& p : joined) {
        ranges.push_back({static_cast<uint32_t>(p.begin), p.end - p.begin});
    }
    // Undoes the cut made in Pieces: [0, 4) and [4294967290, 4294967296) become ten seeds from
    // 4294967290. The joined range keeps its place at the end, so the list stays ascending by
    // first.
    if (ranges.size() > 1 && joined.front().begin == 0 && joined.back().end == kSeedCount) {
        ranges.back().count += ranges.front().count;
        ranges.erase(ranges.begin());
    }
    return ranges;
}

bool SameChoices(const RunChoices& a, const RunChoices& b) {
    return a.model == b.model && a.sets == b.sets;
}

}  // namespace

// Ranges are compared as they are listed, so equal results need the same seeds in the same joined
// form, as Join leaves them.
bool operator==(const BatchResult& a, const BatchResult& b) {
    // All counts are plain integer arrays without padding.
    auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return SameChoices(a.choices, b.choices) && a.seedRanges == b.seedRanges && a.runs == b.runs &&
           same(a.unlikeHistogram, b.unlikeHistogram) && same(a.commonTotals, b.commonTotals) &&
           same(a.measureLTotals, b.measureLTotals) && same(a.measureRTotals, b.measureRTotals) &&
           same(a.pairTrials, b.pairTrials) && same(a.pairUnlike, b.pairUnlike) && a.min == b.min &&
           a.max == b.max;
}

std::string ReadBatchRuns(std::string_view text, uint64_t& runs) {
    return ReadWholeNumber(text, kLeastBatchRuns, kSeedCount, runs);
}

BatchStatus RunBatch(const BatchRequest& request, BatchResult& result) {
    Validate(request);
    // Rounded up so that a last, shorter piece is counted: 2500 runs make 3 pieces, the last with
    // 452 runs.
    const uint64_t chunks = (request.runs + kChunkRuns - 1) / kChunkRuns;
    const int threads = PlannedThreads(request.threads, chunks);
    const KernelTarget target = BestKernelTarget();

    // One share per thread lets the work add up without locks, provided that RunBlocks gives each
    // running thread a number of its own.
    std::vector<Share> shares(threads);
    const auto work = [&](int thread, uint64_t chunk) {
        Share& share = shares[thread];
        uint16_t counts[kChunkRuns];
        const uint64_t offset = chunk * kChunkRuns;
        const auto n = static_cast<uint32_t>(std::min<uint64_t>(kChunkRuns, request.runs - offset));
        // Unsigned addition wraps as the seeds do: from seed 4294967000, the second piece starts
        // at seed 728.
        const uint32_t firstSeed = request.seedFrom + static_cast<uint32_t>(offset);
        // With a caller's array, each piece writes its own stretch of it; otherwise the counts go
        // to the local buffer and are dropped after they are added.
        uint16_t* out = request.unlikeCounts != nullptr ? request.unlikeCounts + offset : counts;
        KernelJob job;
        job.firstSeed = firstSeed;
        job.count = n;
        job.choices = request.choices;
        job.unlikeCounts = out;
        RunKernel(target, job, share.totals);
        AddUnlikeCounts(share.counts, firstSeed, out, n);
        if (request.runsDone != nullptr) {
            request.runsDone->fetch_add(n, std::memory_order_relaxed);
        }
    };
    const ThreadCounts used = RunBlocks(chunks, threads, request.cancel, request.startThread, work);
    if (request.threadsUsed != nullptr) {
        *request.threadsUsed = used;
    }

    BatchResult whole;
    // The shares are read here without locks, so RunBlocks must not return while a piece is still
    // being worked on.
    for (Share& s : shares) {
        AddKernelTotals(s.counts, s.totals);
        AddCounts(whole, s.counts);
    }
    // Missing runs are the sign of a cancel. A cancel that comes after the last piece was taken
    // changes nothing, and the batch counts as done.
    if (whole.runs != request.runs) {
        return BatchStatus::kCancelled;  // result untouched
    }
    whole.choices = request.choices;
    whole.seedRanges = {{request.seedFrom, request.runs}};
    result = std::move(whole);
    return BatchStatus::kDone;
}

// The kernel is given a count and totals to fill as in a batch, but both are dropped; the answer
// arrives through job.summaries.
RunSummary SummarizeRun(uint32_t seed, RunChoices choices) {
    RunSummary summary;
    uint16_t unlike = 0;
    KernelTotals totals;
    KernelJob job;
    job.firstSeed = seed;
    job.count = 1;
    job.choices = choices;
    job.unlikeCounts = &unlike;
    job.summaries = &summary;
    RunKernel(BestKernelTarget(), job, totals);
    return summary;
}

RateSummary SummarizeRates(const BatchResult& result) {
    RateSummary rates;
    // Exact integer sums of the histogram: the figures depend on it alone, never on
    // the order in which runs were added.
    UnlikeSums sums;
    for (int k = 0; k < kUnlikeCountValues; ++k) {
        const uint64_t h = result.unlikeHistogram[k];
        sums.runs += h;
        sums.sum += h * k;
        sums.squares += static_cast<unsigned __int128>(h) * (k * k);
        if (k < kFiveNinthsCount) {
            rates.belowFiveNinths += h;
        }
    }
    const RateSpread spread = SpreadOf(sums);
    rates.mean = spread.mean;
    // Both ends of the interval are set together or not at all; BatchJson relies on this when it
    // tests only ci95Low.
    if (spread.stddev) {
        rates.stddev = spread.stddev;
        rates.ci95Low = spread.mean - spread.ci95Half;
        rates.ci95High = spread.mean + spread.ci95Half;
    }
    return rates;
}

MergeError MergeBatchResults(BatchResult& into, const BatchResult& from) {
    if (!SameChoices(into.choices, from.choices)) {
        return MergeError::kOtherChoices;
    }
    // The ranges are checked on a copy, so both refusals come before the first change to `into`.
    std::vector<SeedRange> all = into.seedRanges;
    all.insert(all.end(), from.seedRanges.begin(), from.seedRanges.end());
    const std::vector<Piece> pieces = Pieces(all);
    if (Overlap(pieces)) {
        return MergeError::kOverlap;
    }
    // The smallest first seed of the two sides is used only when they cover every seed: 100 seeds
    // from 10 and the other 4294967196 from 110 give one range starting at 10.
    uint32_t wholeFirst = UINT32_MAX;
    for (const SeedRange& r : all) {
        wholeFirst = std::min(wholeFirst, r.first);
    }
    into.seedRanges = Join(pieces, wholeFirst);
    AddCounts(into, from);
    return MergeError::kNone;
}

}  // namespace zavav
