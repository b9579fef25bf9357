#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <vector>

#include "lab/batch.h"
#include "tests/lab_reference.h"

namespace zavav {
namespace {

BatchResult Batch(uint32_t seedFrom, uint64_t runs, RunChoices choices, int threads = 0,
                  uint16_t* unlikeCounts = nullptr) {
    BatchRequest request;
    request.m_seedFrom = seedFrom;
    request.m_runs = runs;
    request.m_choices = choices;
    request.m_threads = threads;
    request.m_unlikeCounts = unlikeCounts;
    BatchResult result;
    EXPECT_EQ(RunBatch(request, result), BatchStatus::kDone);
    return result;
}

class LabBatch : public testing::TestWithParam<LabChoiceCase> {};

// The batch adds up exactly the runs the dialog performs, seed by seed; the range
// wraps past 4294967295.
TEST_P(LabBatch, AddsUpTheDialogsRuns) {
    const RunChoices choices = GetParam().m_choices;
    const uint32_t first = 4294967296u - 1500;
    const uint64_t runs = 3100;
    BatchResult want;
    want.m_choices = choices;
    want.m_seedRanges = {{first, runs}};
    want.m_runs = runs;
    want.m_min = {kUnlikeCountValues, 0};
    want.m_max = {-1, 0};
    for (uint64_t i = 0; i < runs; ++i) {
        const auto seed = static_cast<uint32_t>(first + i);
        const RunSummary s = ReferenceSummary(seed, choices);
        const int k = static_cast<int>(s.m_unlikeCount);
        ++want.m_unlikeHistogram[k];
        for (int c = 0; c < kInstructionSetCount; ++c) {
            want.m_commonTotals[c] += s.m_commonCounts[c];
        }
        for (int l = 0; l < kSettingCount; ++l) {
            want.m_measureLTotals[l] += s.m_measureLCounts[l];
            want.m_measureRTotals[l] += s.m_measureRCounts[l];
            for (int r = 0; r < kSettingCount; ++r) {
                want.m_pairTrials[l][r] += s.m_pairTrials[l][r];
                want.m_pairUnlike[l][r] += s.m_pairUnlike[l][r];
            }
        }
        // Ties go to the numerically smallest seed, not the first one met.
        if (k < want.m_min.m_unlikeCount ||
            (k == want.m_min.m_unlikeCount && seed < want.m_min.m_seed)) {
            want.m_min = {k, seed};
        }
        if (k > want.m_max.m_unlikeCount ||
            (k == want.m_max.m_unlikeCount && seed < want.m_max.m_seed)) {
            want.m_max = {k, seed};
        }
    }
    std::vector<uint16_t> counts(runs);
    EXPECT_EQ(Batch(first, runs, choices, 2, counts.data()), want);
    EXPECT_EQ(counts[0], ReferenceSummary(first, choices).m_unlikeCount);
    EXPECT_EQ(counts[runs - 1],
              ReferenceSummary(static_cast<uint32_t>(first + runs - 1), choices).m_unlikeCount);
}

TEST_P(LabBatch, IsTheSameForAnyNumberOfThreads) {
    const RunChoices choices = GetParam().m_choices;
    const uint64_t runs = 7000;  // several pieces of work, the last one short
    std::vector<uint16_t> one(runs);
    const BatchResult single = Batch(4294967296u - 3000, runs, choices, 1, one.data());
    for (int threads : {2, 7}) {
        std::vector<uint16_t> many(runs);
        EXPECT_EQ(Batch(4294967296u - 3000, runs, choices, threads, many.data()), single)
            << threads << " threads";
        EXPECT_EQ(many, one) << threads << " threads";
    }
}

TEST_P(LabBatch, TotalsAddUpToEveryTrial) {
    const RunChoices choices = GetParam().m_choices;
    const uint64_t runs = 2500;
    const BatchResult r = Batch(77, runs, choices);
    uint64_t histogram = 0;
    uint64_t unlikeFromHistogram = 0;
    for (int k = 0; k < kUnlikeCountValues; ++k) {
        histogram += r.m_unlikeHistogram[k];
        unlikeFromHistogram += r.m_unlikeHistogram[k] * k;
    }
    EXPECT_EQ(histogram, runs);
    uint64_t pairs = 0;
    uint64_t unlike = 0;
    uint64_t left = 0;
    uint64_t right = 0;
    for (int l = 0; l < kSettingCount; ++l) {
        left += r.m_measureLTotals[l];
        right += r.m_measureRTotals[l];
        for (int c = 0; c < kSettingCount; ++c) {
            pairs += r.m_pairTrials[l][c];
            unlike += r.m_pairUnlike[l][c];
        }
    }
    EXPECT_EQ(pairs, runs * kTrialCount);
    EXPECT_EQ(left, runs * kTrialCount);
    EXPECT_EQ(right, runs * kTrialCount);
    EXPECT_EQ(unlike, unlikeFromHistogram);
    uint64_t common = 0;
    for (uint64_t c : r.m_commonTotals) {
        common += c;
    }
    if (choices.m_modelChoice == kModelQuantum) {
        EXPECT_EQ(common, 0u);
        // After the moves, equal settings always show unlike spins.
        for (int s = 0; s < kSettingCount; ++s) {
            EXPECT_EQ(r.m_pairUnlike[s][s], r.m_pairTrials[s][s]);
        }
    } else {
        EXPECT_EQ(common, runs * kTrialCount);
        if (choices.m_setChoice == 0) {
            EXPECT_EQ(r.m_commonTotals[0], 0u);
            EXPECT_EQ(r.m_commonTotals[4], 0u);
        }
    }
}

TEST_P(LabBatch, MergedShardsEqualTheWhole) {
    const RunChoices choices = GetParam().m_choices;
    const uint32_t first = 4294967296u - 2000;
    const BatchResult whole = Batch(first, 6000, choices);
    // Shards in a scrambled order, one of them across the wrap, the middle last.
    BatchResult merged = Batch(first + 4500, 1500, choices);
    EXPECT_EQ(MergeBatchResults(merged, Batch(first, 1700, choices)), MergeError::kNone);
    EXPECT_EQ(merged.m_seedRanges.size(), 2u);
    EXPECT_EQ(MergeBatchResults(merged, Batch(first + 1700, 2800, choices)), MergeError::kNone);
    EXPECT_EQ(merged, whole);
}

INSTANTIATE_TEST_SUITE_P(Choices, LabBatch, testing::ValuesIn(kLabChoices));

TEST(LabMerge, RefusesOtherChoicesAndSharedSeeds) {
    const BatchResult a = Batch(100, 50, {kModelHidden, 0});
    BatchResult everySeed;
    everySeed.m_choices = {kModelHidden, 0};
    everySeed.m_seedRanges = {{4294967200u, kSeedCount}};
    everySeed.m_runs = kSeedCount;
    struct Case {
        const char* name;
        BatchResult other;
        MergeError error;
    };
    const Case cases[] = {
        {"other model", Batch(1000, 10, {kModelQuantum, 0}), MergeError::kOtherChoices},
        {"other sets", Batch(1000, 10, {kModelHidden, 1}), MergeError::kOtherChoices},
        {"same seeds", a, MergeError::kOverlap},
        {"one shared seed", Batch(149, 10, {kModelHidden, 0}), MergeError::kOverlap},
        {"inside", Batch(120, 5, {kModelHidden, 0}), MergeError::kOverlap},
        {"around", Batch(90, 100, {kModelHidden, 0}), MergeError::kOverlap},
        {"every seed", everySeed, MergeError::kOverlap},
    };
    for (const Case& c : cases) {
        BatchResult into = a;
        EXPECT_EQ(MergeBatchResults(into, c.other), c.error) << c.name;
        EXPECT_EQ(into, a) << c.name;
    }
}

TEST(LabMerge, AWrappingRangeIsOneRangeAndTheWholeCircleKeepsItsStart) {
    BatchResult a;
    a.m_choices = {kModelHidden, 1};
    a.m_seedRanges = {{0, 10}};
    a.m_runs = 10;
    BatchResult b = a;
    b.m_seedRanges = {{4294967290u, 6}};
    b.m_runs = 6;
    EXPECT_EQ(MergeBatchResults(a, b), MergeError::kNone);
    EXPECT_EQ(a.m_seedRanges, (std::vector<SeedRange>{{4294967290u, 16}}));

    BatchResult rest = a;
    rest.m_seedRanges = {{10, kSeedCount - 16}};
    rest.m_runs = kSeedCount - 16;
    EXPECT_EQ(MergeBatchResults(a, rest), MergeError::kNone);
    // The whole circle starts where the lowest shard started, as one batch from 0 would.
    EXPECT_EQ(a.m_seedRanges, (std::vector<SeedRange>{{10, kSeedCount}}));
}

TEST(LabMerge, ExtremesTieToTheSmallestSeed) {
    BatchResult a;
    a.m_choices = {kModelHidden, 0};
    a.m_seedRanges = {{4294967000u, 10}};
    a.m_runs = 10;
    a.m_min = {500, 4294967001u};
    a.m_max = {600, 4294967002u};
    BatchResult b = a;
    b.m_seedRanges = {{5, 10}};
    b.m_min = {500, 7};
    b.m_max = {600, 9};
    EXPECT_EQ(MergeBatchResults(a, b), MergeError::kNone);
    EXPECT_EQ(a.m_min, (UnlikeExtreme{500, 7}));
    EXPECT_EQ(a.m_max, (UnlikeExtreme{600, 9}));
}

TEST(LabRates, MeanDeviationIntervalAndFiveNinthsFromTheHistogram) {
    BatchResult r;
    r.m_runs = 1;
    r.m_unlikeHistogram[555] = 1;
    RateSummary one = SummarizeRates(r);
    EXPECT_EQ(one.m_mean, 0.555);
    EXPECT_FALSE(one.m_stddev.has_value());
    EXPECT_FALSE(one.m_ci95Low.has_value());
    EXPECT_EQ(one.m_belowFiveNinths, 1u);

    r.m_runs = 3;
    r.m_unlikeHistogram[556] = 1;
    r.m_unlikeHistogram[1000] = 1;
    const RateSummary three = SummarizeRates(r);
    const double mean = (0.555 + 0.556 + 1.0) / 3;
    const double sd = std::sqrt(
        (std::pow(0.555 - mean, 2) + std::pow(0.556 - mean, 2) + std::pow(1.0 - mean, 2)) / 2);
    EXPECT_NEAR(three.m_mean, mean, 1e-15);
    ASSERT_TRUE(three.m_stddev.has_value());
    EXPECT_NEAR(*three.m_stddev, sd, 1e-12);
    EXPECT_NEAR(*three.m_ci95Low, mean - 1.96 * sd / std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(*three.m_ci95High, mean + 1.96 * sd / std::sqrt(3.0), 1e-12);
    EXPECT_EQ(three.m_belowFiveNinths, 1u);  // 556 is not below 5/9

    // The whole seed space in one count: the sums need more than 64 bits.
    BatchResult huge;
    huge.m_runs = kSeedCount;
    huge.m_unlikeHistogram[0] = kSeedCount / 2;
    huge.m_unlikeHistogram[1000] = kSeedCount / 2;
    const RateSummary h = SummarizeRates(huge);
    EXPECT_EQ(h.m_mean, 0.5);
    EXPECT_NEAR(*h.m_stddev, 0.5, 1e-9);
}

TEST(LabBatchRequest, RefusesValuesOutOfRange) {
    BatchRequest good;
    good.m_runs = 1;
    const auto with = [&](auto change) {
        BatchRequest r = good;
        change(r);
        return r;
    };
    BatchResult result;
    EXPECT_THROW(RunBatch(with([](BatchRequest& r) { r.m_runs = 0; }), result),
                 std::invalid_argument);
    EXPECT_THROW(RunBatch(with([](BatchRequest& r) { r.m_runs = kSeedCount + 1; }), result),
                 std::invalid_argument);
    EXPECT_THROW(RunBatch(with([](BatchRequest& r) { r.m_threads = -1; }), result),
                 std::invalid_argument);
    EXPECT_THROW(RunBatch(with([](BatchRequest& r) { r.m_threads = 1025; }), result),
                 std::invalid_argument);
    EXPECT_THROW(RunBatch(with([](BatchRequest& r) { r.m_choices.m_modelChoice = -1; }), result),
                 std::invalid_argument);
    EXPECT_EQ(RunBatch(good, result), BatchStatus::kDone);
}

TEST(LabBatchHooks, ProgressCountsEveryRun) {
    std::atomic<uint64_t> done{0};
    BatchRequest request;
    request.m_runs = 5000;
    request.m_runsDone = &done;
    BatchResult result;
    EXPECT_EQ(RunBatch(request, result), BatchStatus::kDone);
    EXPECT_EQ(done.load(), 5000u);
}

TEST(LabBatchHooks, CancelStopsTheWholeSeedSpace) {
    std::atomic<uint64_t> done{0};
    std::atomic<bool> cancel{false};
    BatchRequest request;
    request.m_runs = kSeedCount;
    request.m_runsDone = &done;
    request.m_cancel = &cancel;
    std::thread stopper([&] {
        while (done.load() == 0) {
            std::this_thread::yield();
        }
        cancel.store(true);
    });
    BatchResult result;
    EXPECT_EQ(RunBatch(request, result), BatchStatus::kCancelled);
    stopper.join();
    EXPECT_LT(done.load(), kSeedCount);
}

TEST(LabSummary, OneRunIsTheDialogsRun) {
    for (const LabChoiceCase& c : kLabChoices) {
        for (uint32_t seed : {0u, 1u, 4294967295u}) {
            EXPECT_EQ(SummarizeRun(seed, c.m_choices), ReferenceSummary(seed, c.m_choices))
                << c.m_name << " seed " << seed;
        }
    }
    // The published run with seed 1 and all sets.
    const RunSummary s = SummarizeRun(1, {kModelHidden, 1});
    EXPECT_EQ(s.m_unlikeCount, 672u);
    EXPECT_EQ(s.m_commonCounts[0], 114u);
    EXPECT_EQ(s.m_measureLCounts[2], 365u);
}

}  // namespace
}  // namespace zavav
