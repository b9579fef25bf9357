/*
 * Checks that a batch of runs gives the same totals as the runs performed one by one, however it
 * is divided among threads or merged from shards. The LabBatch cases repeat this for each entry of
 * kLabChoices, comparing WholeBatch and RunBatch with ReferenceBatch and ReferenceSummary. Several
 * seed ranges start shortly below 2^32, so that they continue at seed 0. The remaining tests cover
 * the merging rules, the rates drawn from the histogram, the limits of a request, and its progress
 * and cancel hooks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <vector>

#include "lab/local_tail.h"
#include "lab/batch.h"
#include "tests/lab_reference.h"
#include "threads/background_job.h"

namespace zavav {
namespace {

class LabBatch : public testing::TestWithParam<LabChoiceCase> {};

// With sets 1 and 5 left out the long-run unlike rate is exactly 5/9, so the chance if
// local of a batch, P(X ≤ unlike | trials, 5/9), is spread evenly between 0 and 1
// however many runs there are, as luck's should be: it does not stay far from 0. In 30
// consecutive batches of 10^4 runs (each chance's steps about 2.5 × 10⁻⁴, fine enough for
// the comparison), the largest gap between their distribution and the uniform one, the
// Kolmogorov–Smirnov D, stays below 1.63/√30 ≈ 0.298, its 1 % critical value; with
// all eight sets (long-run rate 2/3) every chance is 1.
TEST(LabBatchChance, IsUniformAtExactlyFiveNinths) {
    constexpr int kBatches = 30;
    constexpr uint64_t kRuns = 10000;
    // The histogram counts runs by their number of unlike trials, so the total is the sum of k
    // times its count: two runs with 555 and one with 556 give 1666 unlike of 3000 trials.
    const auto chanceIfLocal = [](const BatchResult& r) {
        uint64_t unlike = 0;
        for (int k = 0; k < kUnlikeCountValues; ++k) {
            unlike += static_cast<uint64_t>(k) * r.unlikeHistogram[k];
        }
        return ThreeSettingLocalTail(r.runs * kTrialCount, unlike);
    };
    std::vector<double> chances;
    for (int b = 0; b < kBatches; ++b) {
        // Each batch starts where the one before ended (7300001, 7310001 and so on), so no seed is
        // used twice. The seeds are fixed, which makes the outcome the same each time the test
        // runs.
        const auto first = static_cast<uint32_t>(7300001 + b * kRuns);
        chances.push_back(
            chanceIfLocal(WholeBatch(first, kRuns, {Model::kHidden, Sets::kExcluded})));
    }
    std::sort(chances.begin(), chances.end());
    double d = 0;
    for (int i = 0; i < kBatches; ++i) {
        // The observed distribution jumps at the i-th sorted chance from i/30 to (i+1)/30, so the
        // gap is measured on both sides of the jump. If the smallest chance is 0.05, its two gaps
        // are 1/30 - 0.05, which is negative, and 0.05 - 0, so d becomes 0.05.
        d = std::max({d, (i + 1.0) / kBatches - chances[i], chances[i] - double(i) / kBatches});
    }
    EXPECT_LT(d, 1.63 / std::sqrt(double(kBatches)));
    // Thirty uniform chances would all exceed 0.1 only about 4 times in 100 (0.9^30 ≈ 0.042).
    EXPECT_LT(chances.front(), 0.1);

    // With all sets about 6.67 million of the 10^7 trials are unlike, where 5/9 predicts 5.56
    // million with a standard deviation of about 1570; the lower tail is therefore practically 1.
    EXPECT_GT(chanceIfLocal(WholeBatch(7300001, kRuns, {Model::kHidden, Sets::kAll})), 0.999);
}

// The batch adds up exactly the runs the dialog performs, seed by seed; the range
// wraps past 4294967295.
TEST_P(LabBatch, AddsUpTheDialogsRuns) {
    const RunChoices choices = GetParam().choices;
    // The first 1500 runs use the seeds up to 4294967295, the other 1600 the seeds 0 to 1599.
    const uint32_t first = 4294967296u - 1500;
    const uint64_t runs = 3100;
    // The batch gets only a pointer, so the vector must already hold one element per run; element
    // i belongs to seed first + i.
    std::vector<uint16_t> counts(runs);
    EXPECT_EQ(WholeBatch(first, runs, choices, 2, counts.data()),
              ReferenceBatch(first, runs, choices));
    EXPECT_EQ(counts[0], ReferenceSummary(first, choices).unlikeCount);
    // The sum is formed in 64 bits and then cut to 32, which is the wrap itself: 4294965796 + 3099
    // becomes seed 1599.
    EXPECT_EQ(counts[runs - 1],
              ReferenceSummary(static_cast<uint32_t>(first + runs - 1), choices).unlikeCount);
}

TEST_P(LabBatch, IsTheSameForAnyNumberOfThreads) {
    const RunChoices choices = GetParam().choices;
    const uint64_t runs = 7000;  // several pieces of work, the last one short
    std::vector<uint16_t> one(runs);
    // The result of a single thread is the standard for the others.
    const BatchResult single = WholeBatch(4294967296u - 3000, runs, choices, 1, one.data());
    for (int threads : {2, 7}) {
        // A new zeroed vector for each number of threads, so counts from an earlier pass cannot
        // hide elements that were not written.
        std::vector<uint16_t> many(runs);
        EXPECT_EQ(WholeBatch(4294967296u - 3000, runs, choices, threads, many.data()), single)
            << threads << " threads";
        // The counts must also be in seed order, whichever thread did which piece.
        EXPECT_EQ(many, one) << threads << " threads";
    }
}

// A helper thread that the system cannot start (std::thread throws) neither aborts
// nor changes the result: the batch runs on the threads it has.
TEST_P(LabBatch, HelpersThatCannotStartLeaveTheResultExact) {
    const RunChoices choices = GetParam().choices;
    const uint32_t first = 4294967296u - 1500;
    const uint64_t runs = 3100;  // four pieces of work
    const BatchResult want = ReferenceBatch(first, runs, choices);
    for (int starts : {0, 1, 2}) {  // helpers that start before every later one fails
        SCOPED_TRACE(testing::Message() << starts << " helpers start");
        // The counter is shared with the starter function, so the test can still read the number
        // of tries after the batch has returned.
        const auto tries = std::make_shared<std::atomic<int>>(0);
        ThreadCounts used;
        BatchRequest request;
        request.seedFrom = first;
        request.runs = runs;
        request.choices = choices;
        // Four threads are the calling one and three helpers. As at most two helpers start, at
        // least one attempt fails in every pass.
        request.threads = 4;
        request.threadsUsed = &used;
        request.startThread = FailingAfter(starts, tries);
        std::vector<uint16_t> counts(runs);
        request.unlikeCounts = counts.data();
        BatchResult result;
        EXPECT_EQ(RunBatch(request, result), BatchStatus::kDone);
        EXPECT_EQ(result, want);
        EXPECT_EQ(counts[runs - 1],
                  ReferenceSummary(static_cast<uint32_t>(first + runs - 1), choices).unlikeCount);
        // The plan keeps its four threads although fewer ran. With starts = 1 the first helper
        // starts and the second fails: two threads ran, and two tries were made.
        EXPECT_EQ(used.planned, 4);
        EXPECT_EQ(used.ran, 1 + starts);
        EXPECT_EQ(tries->load(), starts + 1);  // no more tries after the first failure
    }
}

TEST_P(LabBatch, TotalsAddUpToEveryTrial) {
    const RunChoices choices = GetParam().choices;
    const uint64_t runs = 2500;
    const BatchResult r = WholeBatch(77, runs, choices);
    // The unlike trials are added up twice, from the histogram here and from the pairs of settings
    // below, and both sums must agree.
    uint64_t histogram = 0;
    uint64_t unlikeFromHistogram = 0;
    for (int k = 0; k < kUnlikeCountValues; ++k) {
        histogram += r.unlikeHistogram[k];
        unlikeFromHistogram += r.unlikeHistogram[k] * k;
    }
    EXPECT_EQ(histogram, runs);
    uint64_t pairs = 0;
    uint64_t unlike = 0;
    uint64_t left = 0;
    uint64_t right = 0;
    // One index serves both sides: l is the left setting in the pair tables, but also runs over
    // the right side's own totals.
    for (int l = 0; l < kSettingCount; ++l) {
        left += r.measureLTotals[l];
        right += r.measureRTotals[l];
        for (int c = 0; c < kSettingCount; ++c) {
            pairs += r.pairTrials[l][c];
            unlike += r.pairUnlike[l][c];
        }
    }
    // Every trial has one setting on each side, so the pairs and either side's totals each add up
    // to all 2.5 million trials.
    EXPECT_EQ(pairs, runs * kTrialCount);
    EXPECT_EQ(left, runs * kTrialCount);
    EXPECT_EQ(right, runs * kTrialCount);
    EXPECT_EQ(unlike, unlikeFromHistogram);
    uint64_t common = 0;
    for (uint64_t c : r.commonTotals) {
        common += c;
    }
    if (choices.model == Model::kQuantum) {
        // Only the hidden model draws a common set, so the quantum model leaves these totals at
        // zero.
        EXPECT_EQ(common, 0u);
        // After the moves, equal settings always show unlike spins.
        for (int s = 0; s < kSettingCount; ++s) {
            EXPECT_EQ(r.pairUnlike[s][s], r.pairTrials[s][s]);
        }
    } else {
        EXPECT_EQ(common, runs * kTrialCount);
        if (choices.sets == Sets::kExcluded) {
            // The indices count from 0: sets 1 and 5 are elements 0 and 4.
            EXPECT_EQ(r.commonTotals[0], 0u);
            EXPECT_EQ(r.commonTotals[4], 0u);
        }
    }
}

TEST_P(LabBatch, MergedShardsEqualTheWhole) {
    const RunChoices choices = GetParam().choices;
    // The whole batch covers 2000 seeds below the wrap and the seeds 0 to 3999.
    const uint32_t first = 4294967296u - 2000;
    const BatchResult whole = WholeBatch(first, 6000, choices);
    // Shards in a scrambled order, one of them across the wrap, the middle last.
    BatchResult merged = WholeBatch(first + 4500, 1500, choices);
    EXPECT_EQ(MergeBatchResults(merged, WholeBatch(first, 1700, choices)), MergeError::kNone);
    // The middle is still absent, so the two shards do not touch and must stay separate ranges.
    // The last shard, from 300 seeds below the wrap to seed 2499, joins them into one.
    EXPECT_EQ(merged.seedRanges.size(), 2u);
    EXPECT_EQ(MergeBatchResults(merged, WholeBatch(first + 1700, 2800, choices)),
              MergeError::kNone);
    // Equality includes the seed ranges and the extremes, so the order of merging must leave no
    // trace.
    EXPECT_EQ(merged, whole);
}

INSTANTIATE_TEST_SUITE_P(Choices, LabBatch, testing::ValuesIn(kLabChoices));

TEST(LabMerge, RefusesOtherChoicesAndSharedSeeds) {
    // Covers the seeds 100 to 149. The cases with other choices use seeds from 1000 on, so that
    // only the choices can be the reason for refusing them.
    const BatchResult a = WholeBatch(100, 50, {Model::kHidden, Sets::kExcluded});
    // Filled in by hand, since really running all 2^32 seeds would take far too long for a test.
    // Its range starts near the wrap, yet shares every seed with any other batch.
    BatchResult everySeed;
    everySeed.choices = {Model::kHidden, Sets::kExcluded};
    everySeed.seedRanges = {{4294967200u, kSeedCount}};
    everySeed.runs = kSeedCount;
    struct Case {
        const char* name;
        BatchResult other;
        MergeError error;
    };
    const Case cases[] = {
        {"other model", WholeBatch(1000, 10, {Model::kQuantum, Sets::kExcluded}),
         MergeError::kOtherChoices},
        {"other sets", WholeBatch(1000, 10, {Model::kHidden, Sets::kAll}),
         MergeError::kOtherChoices},
        {"same seeds", a, MergeError::kOverlap},
        {"one shared seed", WholeBatch(149, 10, {Model::kHidden, Sets::kExcluded}),
         MergeError::kOverlap},
        {"inside", WholeBatch(120, 5, {Model::kHidden, Sets::kExcluded}), MergeError::kOverlap},
        {"around", WholeBatch(90, 100, {Model::kHidden, Sets::kExcluded}), MergeError::kOverlap},
        {"every seed", everySeed, MergeError::kOverlap},
    };
    for (const Case& c : cases) {
        BatchResult into = a;
        EXPECT_EQ(MergeBatchResults(into, c.other), c.error) << c.name;
        // A refused merge must not have added part of the other batch already.
        EXPECT_EQ(into, a) << c.name;
    }
}

TEST(LabMerge, AWrappingRangeIsOneRangeAndTheWholeCircleKeepsItsStart) {
    BatchResult a;
    a.choices = {Model::kHidden, Sets::kAll};
    a.seedRanges = {{0, 10}};
    a.runs = 10;
    BatchResult b = a;
    // Seeds 4294967290 to 4294967295, which end just before seed 0, where the other range begins.
    // Joined they are 6 + 10 = 16 seeds starting at 4294967290.
    b.seedRanges = {{4294967290u, 6}};
    b.runs = 6;
    EXPECT_EQ(MergeBatchResults(a, b), MergeError::kNone);
    EXPECT_EQ(a.seedRanges, (std::vector<SeedRange>{{4294967290u, 16}}));

    BatchResult rest = a;
    // Exactly the seeds still absent, 10 to 4294967289, so that the merged range closes the
    // circle.
    rest.seedRanges = {{10, kSeedCount - 16}};
    rest.runs = kSeedCount - 16;
    EXPECT_EQ(MergeBatchResults(a, rest), MergeError::kNone);
    // The whole circle starts where the lowest shard started, as one batch from 0 would.
    EXPECT_EQ(a.seedRanges, (std::vector<SeedRange>{{10, kSeedCount}}));
}

TEST(LabMerge, ExtremesTieToTheSmallestSeed) {
    BatchResult a;
    a.choices = {Model::kHidden, Sets::kExcluded};
    a.seedRanges = {{4294967000u, 10}};
    a.runs = 10;
    a.min = {500, 4294967001u};
    a.max = {600, 4294967002u};
    BatchResult b = a;
    // This shard has the smaller seed numbers although it is merged second, so neither the order
    // of merging nor the order around the wrap may decide the tie.
    b.seedRanges = {{5, 10}};
    b.min = {500, 7};
    b.max = {600, 9};
    EXPECT_EQ(MergeBatchResults(a, b), MergeError::kNone);
    EXPECT_EQ(a.min, (UnlikeExtreme{500, 7}));
    EXPECT_EQ(a.max, (UnlikeExtreme{600, 9}));
}

TEST(LabRates, MeanDeviationIntervalAndFiveNinthsFromTheHistogram) {
    BatchResult r;
    r.runs = 1;
    r.unlikeHistogram[555] = 1;
    RateSummary one = SummarizeRates(r);
    EXPECT_EQ(one.mean, 0.555);
    // The deviation divides by the number of runs less one, so a single run has none, and without
    // it there is no interval either.
    EXPECT_FALSE(one.stddev.has_value());
    EXPECT_FALSE(one.ci95Low.has_value());
    // 5/9 of 1000 trials is 555.6, so a run with 555 unlike lies below it and one with 556 does
    // not.
    EXPECT_EQ(one.belowFiveNinths, 1u);

    r.runs = 3;
    r.unlikeHistogram[556] = 1;
    r.unlikeHistogram[1000] = 1;
    const RateSummary three = SummarizeRates(r);
    const double mean = (0.555 + 0.556 + 1.0) / 3;
    // The sample deviation, divided by 3 - 1 = 2. The mean is about 0.704 and the deviation about
    // 0.257, so the interval runs from about 0.413 to 0.994.
    const double sd = std::sqrt(
        (std::pow(0.555 - mean, 2) + std::pow(0.556 - mean, 2) + std::pow(1.0 - mean, 2)) / 2);
    EXPECT_NEAR(three.mean, mean, 1e-15);
    ASSERT_TRUE(three.stddev.has_value());
    EXPECT_NEAR(*three.stddev, sd, 1e-12);
    EXPECT_NEAR(*three.ci95Low, mean - 1.96 * sd / std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(*three.ci95High, mean + 1.96 * sd / std::sqrt(3.0), 1e-12);
    EXPECT_EQ(three.belowFiveNinths, 1u);  // 556 is not below 5/9

    // The whole seed space in one count: the sums need more than 64 bits.
    BatchResult huge;
    // The number of runs times the sum of squares would be 2^32 × 2^31 × 10^6 ≈ 9.2 × 10^24, while
    // 64 bits end near 1.8 × 10^19. Dividing by one less than the runs moves the deviation from
    // 0.5 by only about 6 × 10^-11, well within the tolerance.
    huge.runs = kSeedCount;
    huge.unlikeHistogram[0] = kSeedCount / 2;
    huge.unlikeHistogram[1000] = kSeedCount / 2;
    const RateSummary h = SummarizeRates(huge);
    EXPECT_EQ(h.mean, 0.5);
    EXPECT_NEAR(*h.stddev, 0.5, 1e-9);
}

TEST(LabBatchRequest, RefusesValuesOutOfRange) {
    BatchRequest good;
    good.runs = 1;
    // Changes one field in a copy of a valid request, so each refusal has a single cause.
    const auto with = [&](auto change) {
        BatchRequest r = good;
        change(r);
        return r;
    };
    BatchResult result;
    EXPECT_THROW(RunBatch(with([](BatchRequest& r) { r.runs = 0; }), result),
                 std::invalid_argument);
    // There are only kSeedCount different seeds, so a longer batch would have to repeat one.
    EXPECT_THROW(RunBatch(with([](BatchRequest& r) { r.runs = kSeedCount + 1; }), result),
                 std::invalid_argument);
    EXPECT_THROW(RunBatch(with([](BatchRequest& r) { r.threads = -1; }), result),
                 std::invalid_argument);
    EXPECT_THROW(RunBatch(with([](BatchRequest& r) { r.threads = 1025; }), result),
                 std::invalid_argument);
    EXPECT_THROW(RunBatch(with([](BatchRequest& r) { r.choices.model = Model::kNone; }), result),
                 std::invalid_argument);
    // The unchanged request must pass, otherwise the refusals above would prove nothing about the
    // field each one changed.
    EXPECT_EQ(RunBatch(good, result), BatchStatus::kDone);
}

// Runs as people type them take exactly the range the batch accepts; a refusal says
// why and leaves the number alone.
TEST(LabBatchRequest, TypedRunsAreTheRangeTheBatchAccepts) {
    const struct {
        const char* typed;
        std::optional<uint64_t> runs;
    } cases[] = {{"1", 1},
                 {"4294967296", kSeedCount},
                 {"010", 10},
                 {"0", std::nullopt},
                 {"4294967297", std::nullopt},
                 {"1,000", std::nullopt},
                 {"", std::nullopt}};
    for (const auto& c : cases) {
        // 7 is not a result of any case, so it shows whether a refusal left the number alone. Of
        // the typed texts, "010" must be read as decimal 10 and not as octal 8.
        uint64_t runs = 7;
        const std::string why = ReadBatchRuns(c.typed, runs);
        EXPECT_EQ(why.empty(), c.runs.has_value()) << c.typed << ": " << why;
        EXPECT_EQ(runs, c.runs.value_or(7)) << c.typed;
    }
}

TEST(LabBatchHooks, ThreadsUsedAreThoseAskedForUpToOnePerPieceOfWork) {
    // 2000 runs make only two pieces of work, so five of the seven threads asked for would have
    // nothing to do and are not planned.
    for (const auto& [threads, runs, planned] :
         {std::tuple{3, 5000u, 3}, std::tuple{7, 2000u, 2}, std::tuple{1, 5000u, 1}}) {
        ThreadCounts used;
        BatchRequest request;
        request.runs = runs;
        request.threads = threads;
        request.threadsUsed = &used;
        BatchResult result;
        EXPECT_EQ(RunBatch(request, result), BatchStatus::kDone);
        EXPECT_EQ(used.planned, planned) << threads << " threads, " << runs << " runs";
        EXPECT_EQ(used.ran, planned) << threads << " threads, " << runs << " runs";
    }
}

TEST(LabBatchHooks, ProgressCountsEveryRun) {
    std::atomic<uint64_t> done{0};
    BatchRequest request;
    request.runs = 5000;
    request.runsDone = &done;
    BatchResult result;
    EXPECT_EQ(RunBatch(request, result), BatchStatus::kDone);
    // The count must be exact once RunBatch returns, including a last piece that is shorter than
    // the others.
    EXPECT_EQ(done.load(), 5000u);
}

TEST(LabBatchHooks, CancelStopsTheWholeSeedSpace) {
    // A cancelled batch leaves the result it was handed as it was.
    const BatchResult before = WholeBatch(5, 10, {Model::kQuantum, Sets::kExcluded});
    BackgroundJob<BatchResult> job;
    ASSERT_TRUE(job.Start([&before](const std::atomic<bool>& cancel,
                                    std::atomic<uint64_t>& done) -> std::optional<BatchResult> {
        BatchRequest request;
        request.runs = kSeedCount;
        request.runsDone = &done;
        request.cancel = &cancel;
        BatchResult result = before;
        // A batch that ended in any other way returns nothing, which the test tells apart from a
        // cancelled one by the empty optional.
        if (RunBatch(request, result) != BatchStatus::kCancelled) {
            return std::nullopt;
        }
        return result;
    }));
    // Waits until some runs are counted, so that the cancel meets a batch at work and not one that
    // has yet to begin.
    while (job.Progress() == 0) {
        std::this_thread::yield();
    }
    job.Stop();
    const std::optional<BatchResult> result = job.Take();
    ASSERT_TRUE(result.has_value()) << "the batch was not cancelled";
    // Runs were already done by then, so this shows that partial totals are not written into the
    // caller's result.
    EXPECT_EQ(*result, before);
    EXPECT_LT(job.Progress(), kSeedCount);
}

TEST(LabSummary, OneRunIsTheDialogsRun) {
    for (const LabChoiceCase& c : kLabChoices) {
        // Both ends of the seed range, and the seed checked by hand below.
        for (uint32_t seed : {0u, 1u, 4294967295u}) {
            EXPECT_EQ(SummarizeRun(seed, c.choices), ReferenceSummary(seed, c.choices))
                << c.name << " seed " << seed;
        }
    }
    // The run with seed 1 and all sets: values of this program's own model, checked by hand.
    const RunSummary s = SummarizeRun(1, {Model::kHidden, Sets::kAll});
    // Near what the model leads one to expect of 1000 trials: about 667 unlike, 125 for each of
    // the eight sets and 333 for each of the three settings.
    EXPECT_EQ(s.unlikeCount, 672u);
    EXPECT_EQ(s.commonCounts[0], 114u);
    EXPECT_EQ(s.measureLCounts[2], 365u);
}

}  // namespace
}  // namespace zavav
