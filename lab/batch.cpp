#include "lab/batch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "lab/kernel.h"

namespace zavav {

namespace {

// Runs per piece of work: small enough that a cancel is seen within a few
// milliseconds even on the slowest kernel, large enough that handing out pieces
// costs nothing measurable.
constexpr uint32_t kChunkRuns = 1024;

constexpr int kMaxThreads = 1024;

bool Lower(const UnlikeExtreme& a, int count, uint32_t seed) {
    return count < a.m_unlikeCount || (count == a.m_unlikeCount && seed < a.m_seed);
}

bool Higher(const UnlikeExtreme& a, int count, uint32_t seed) {
    return count > a.m_unlikeCount || (count == a.m_unlikeCount && seed < a.m_seed);
}

// One thread's share of a batch.
struct Share {
    uint64_t m_histogram[kUnlikeCountValues] = {};
    KernelTotals m_totals;
    UnlikeExtreme m_min{kUnlikeCountValues, 0};
    UnlikeExtreme m_max{-1, 0};
    uint64_t m_runs = 0;
};

void AddUnlikeCounts(Share& share, uint32_t firstSeed, const uint16_t* counts, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
        const int k = counts[i];
        const uint32_t seed = firstSeed + i;  // wraps past 4294967295 like the batch
        ++share.m_histogram[k];
        if (Lower(share.m_min, k, seed)) {
            share.m_min = {k, seed};
        }
        if (Higher(share.m_max, k, seed)) {
            share.m_max = {k, seed};
        }
    }
    share.m_runs += n;
}

void AddExtremes(BatchResult& into, const UnlikeExtreme& min, const UnlikeExtreme& max) {
    if (Lower(into.m_min, min.m_unlikeCount, min.m_seed)) {
        into.m_min = min;
    }
    if (Higher(into.m_max, max.m_unlikeCount, max.m_seed)) {
        into.m_max = max;
    }
}

void Validate(const BatchRequest& request) {
    if (request.m_runs < 1 || request.m_runs > kSeedCount) {
        throw std::invalid_argument("runs must be from 1 to 4294967296");
    }
    if (request.m_threads < 0 || request.m_threads > kMaxThreads) {
        throw std::invalid_argument("threads must be from 1 to 1024");
    }
    if (request.m_choices.m_modelChoice != kModelHidden &&
        request.m_choices.m_modelChoice != kModelQuantum) {
        throw std::invalid_argument("the model must be hidden or quantum");
    }
}

// Half-open pieces of [0, 2^32) covered by the ranges, ascending.
struct Piece {
    uint64_t m_begin;
    uint64_t m_end;
};

std::vector<Piece> Pieces(const std::vector<SeedRange>& ranges) {
    std::vector<Piece> pieces;
    for (const SeedRange& r : ranges) {
        const uint64_t end = r.m_first + r.m_count;
        if (end <= kSeedCount) {
            pieces.push_back({r.m_first, end});
        } else {
            pieces.push_back({r.m_first, kSeedCount});
            pieces.push_back({0, end - kSeedCount});
        }
    }
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece& a, const Piece& b) { return a.m_begin < b.m_begin; });
    return pieces;
}

bool Overlap(const std::vector<Piece>& sorted) {
    for (size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i].m_begin < sorted[i - 1].m_end) {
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
        if (!joined.empty() && joined.back().m_end == p.m_begin) {
            joined.back().m_end = p.m_end;
        } else {
            joined.push_back(p);
        }
    }
    if (joined.size() == 1 && joined[0].m_begin == 0 && joined[0].m_end == kSeedCount) {
        return {{wholeFirst, kSeedCount}};
    }
    std::vector<SeedRange> ranges;
    for (const Piece& p : joined) {
        ranges.push_back({static_cast<uint32_t>(p.m_begin), p.m_end - p.m_begin});
    }
    if (ranges.size() > 1 && joined.front().m_begin == 0 && joined.back().m_end == kSeedCount) {
        ranges.back().m_count += ranges.front().m_count;
        ranges.erase(ranges.begin());
    }
    return ranges;
}

bool SameChoices(const RunChoices& a, const RunChoices& b) {
    return a.m_modelChoice == b.m_modelChoice && (a.m_setChoice == 0) == (b.m_setChoice == 0);
}

}  // namespace

bool operator==(const BatchResult& a, const BatchResult& b) {
    // All counts are plain integer arrays without padding.
    auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return SameChoices(a.m_choices, b.m_choices) && a.m_seedRanges == b.m_seedRanges &&
           a.m_runs == b.m_runs && same(a.m_unlikeHistogram, b.m_unlikeHistogram) &&
           same(a.m_commonTotals, b.m_commonTotals) &&
           same(a.m_measureLTotals, b.m_measureLTotals) &&
           same(a.m_measureRTotals, b.m_measureRTotals) && same(a.m_pairTrials, b.m_pairTrials) &&
           same(a.m_pairUnlike, b.m_pairUnlike) && a.m_min == b.m_min && a.m_max == b.m_max;
}

BatchStatus RunBatch(const BatchRequest& request, BatchResult& result) {
    Validate(request);
    const uint64_t chunks = (request.m_runs + kChunkRuns - 1) / kChunkRuns;
    uint64_t threads = request.m_threads != 0 ? request.m_threads
                                              : std::max(1u, std::thread::hardware_concurrency());
    threads = std::min<uint64_t>(threads, chunks);
    const KernelTarget target = BestKernelTarget();
    const bool quantum = request.m_choices.m_modelChoice == kModelQuantum;
    const bool allSets = request.m_choices.m_setChoice != 0;

    std::atomic<uint64_t> nextChunk{0};
    std::vector<Share> shares(threads);
    auto work = [&](Share& share) {
        uint16_t counts[kChunkRuns];
        for (;;) {
            if (request.m_cancel != nullptr && request.m_cancel->load(std::memory_order_relaxed)) {
                return;
            }
            const uint64_t chunk = nextChunk.fetch_add(1, std::memory_order_relaxed);
            if (chunk >= chunks) {
                return;
            }
            const uint64_t offset = chunk * kChunkRuns;
            const auto n =
                static_cast<uint32_t>(std::min<uint64_t>(kChunkRuns, request.m_runs - offset));
            const uint32_t firstSeed = request.m_seedFrom + static_cast<uint32_t>(offset);
            uint16_t* out =
                request.m_unlikeCounts != nullptr ? request.m_unlikeCounts + offset : counts;
            KernelJob job;
            job.m_firstSeed = firstSeed;
            job.m_count = n;
            job.m_model = quantum ? 1 : 0;
            job.m_allSets = allSets;
            job.m_unlikeCounts = out;
            RunKernel(target, job, share.m_totals);
            AddUnlikeCounts(share, firstSeed, out, n);
            if (request.m_runsDone != nullptr) {
                request.m_runsDone->fetch_add(n, std::memory_order_relaxed);
            }
        }
    };
    std::vector<std::thread> helpers;
    for (uint64_t t = 1; t < threads; ++t) {
        helpers.emplace_back(work, std::ref(shares[t]));
    }
    work(shares[0]);
    for (std::thread& h : helpers) {
        h.join();
    }

    uint64_t runs = 0;
    for (const Share& s : shares) {
        runs += s.m_runs;
    }
    if (runs != request.m_runs) {
        return BatchStatus::kCancelled;
    }

    result = BatchResult{};
    result.m_choices = {request.m_choices.m_modelChoice, allSets ? 1 : 0};
    result.m_seedRanges = {{request.m_seedFrom, request.m_runs}};
    result.m_runs = request.m_runs;
    result.m_min = {kUnlikeCountValues, 0};
    result.m_max = {-1, 0};
    for (const Share& s : shares) {
        for (int k = 0; k < kUnlikeCountValues; ++k) {
            result.m_unlikeHistogram[k] += s.m_histogram[k];
        }
        for (int c = 0; c < kInstructionSetCount; ++c) {
            result.m_commonTotals[c] += s.m_totals.m_common[c];
        }
        for (int l = 0; l < kSettingCount; ++l) {
            for (int r = 0; r < kSettingCount; ++r) {
                result.m_pairTrials[l][r] += s.m_totals.m_pairTrials[l][r];
                result.m_pairUnlike[l][r] += s.m_totals.m_pairUnlike[l][r];
                result.m_measureLTotals[l] += s.m_totals.m_pairTrials[l][r];
                result.m_measureRTotals[r] += s.m_totals.m_pairTrials[l][r];
            }
        }
        if (s.m_runs != 0) {
            AddExtremes(result, s.m_min, s.m_max);
        }
    }
    return BatchStatus::kDone;
}

RunSummary SummarizeRun(uint32_t seed, RunChoices choices) {
    RunSummary summary;
    uint16_t unlike = 0;
    KernelTotals totals;
    KernelJob job;
    job.m_firstSeed = seed;
    job.m_count = 1;
    job.m_model = choices.m_modelChoice == kModelQuantum ? 1 : 0;
    job.m_allSets = choices.m_setChoice != 0;
    job.m_unlikeCounts = &unlike;
    job.m_summaries = &summary;
    RunKernel(BestKernelTarget(), job, totals);
    return summary;
}

RateSummary SummarizeRates(const BatchResult& result) {
    RateSummary rates;
    uint64_t n = 0;
    uint64_t sum = 0;
    unsigned __int128 sumSquares = 0;
    for (int k = 0; k < kUnlikeCountValues; ++k) {
        const uint64_t h = result.m_unlikeHistogram[k];
        n += h;
        sum += h * k;
        sumSquares += static_cast<unsigned __int128>(h) * (k * k);
        if (k < kFiveNinthsCount) {
            rates.m_belowFiveNinths += h;
        }
    }
    if (n == 0) {
        return rates;
    }
    // Every sum above is an exact integer, so the figures below depend only on the
    // histogram, never on the order in which runs were added.
    rates.m_mean = static_cast<double>(sum) / (static_cast<double>(n) * kTrialCount);
    if (n > 1) {
        const unsigned __int128 spread = sumSquares * n - static_cast<unsigned __int128>(sum) * sum;
        const double variance =
            static_cast<double>(spread) / (static_cast<double>(n) * static_cast<double>(n - 1));
        const double stddev = std::sqrt(variance) / kTrialCount;
        const double half = 1.96 * stddev / std::sqrt(static_cast<double>(n));
        rates.m_stddev = stddev;
        rates.m_ci95Low = rates.m_mean - half;
        rates.m_ci95High = rates.m_mean + half;
    }
    return rates;
}

MergeError MergeBatchResults(BatchResult& into, const BatchResult& from) {
    if (!SameChoices(into.m_choices, from.m_choices)) {
        return MergeError::kOtherChoices;
    }
    const bool intoEmpty = into.m_runs == 0;
    std::vector<SeedRange> all = into.m_seedRanges;
    all.insert(all.end(), from.m_seedRanges.begin(), from.m_seedRanges.end());
    const std::vector<Piece> pieces = Pieces(all);
    if (Overlap(pieces)) {
        return MergeError::kOverlap;
    }
    uint32_t wholeFirst = UINT32_MAX;
    for (const SeedRange& r : all) {
        wholeFirst = std::min(wholeFirst, r.m_first);
    }
    into.m_seedRanges = Join(pieces, wholeFirst);
    into.m_runs += from.m_runs;
    for (int k = 0; k < kUnlikeCountValues; ++k) {
        into.m_unlikeHistogram[k] += from.m_unlikeHistogram[k];
    }
    for (int c = 0; c < kInstructionSetCount; ++c) {
        into.m_commonTotals[c] += from.m_commonTotals[c];
    }
    for (int l = 0; l < kSettingCount; ++l) {
        into.m_measureLTotals[l] += from.m_measureLTotals[l];
        into.m_measureRTotals[l] += from.m_measureRTotals[l];
        for (int r = 0; r < kSettingCount; ++r) {
            into.m_pairTrials[l][r] += from.m_pairTrials[l][r];
            into.m_pairUnlike[l][r] += from.m_pairUnlike[l][r];
        }
    }
    if (intoEmpty) {
        into.m_min = from.m_min;
        into.m_max = from.m_max;
    } else if (from.m_runs != 0) {
        AddExtremes(into, from.m_min, from.m_max);
    }
    return MergeError::kNone;
}

}  // namespace zavav
