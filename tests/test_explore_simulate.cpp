/*
 * Checks the explorer's random generators and its simulator from the bottom up: first the raw
 * generator outputs, then whole simulations. Two parameterized tests run over one list of cases,
 * comparing counts with what Predict gives within a statistical tolerance, and counts with each
 * other exactly when only the thread count differs. The remaining tests hold single properties:
 * pinned counts of one seed, huge angles, agreement with sim/'s runs, progress and cancelling,
 * helpers that fail to start, the thread plan and refused requests. Seeds are fixed throughout, so
 * a failure repeats on the next run instead of coming and going.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "explore/predict.h"
#include "explore/random.h"
#include "explore/simulate.h"
#include "sim/run.h"
#include "tests/explore_experiments.h"
#include "tests/failing_threads.h"

namespace zavav {
namespace {

// The reference outputs of the authors' C code (prng.di.unimi.it), as the Rand
// project's rand_xoshiro publishes them in its tests.
TEST(ExploreRandom, SplitMix64GivesTheReferenceOutputs) {
    SplitMix64 mix(1477776061723855037u);
    const uint64_t reference[] = {1985237415132408290u, 2979275885539914483u, 13511426838097143398u,
                                  8488337342461049707u, 15141737807933549159u};
    for (uint64_t want : reference) {
        EXPECT_EQ(mix.Next(), want);
    }
}

TEST(ExploreRandom, Xoshiro256StarStarGivesTheReferenceOutputs) {
    // With state 1, 2, 3, 4 the first outputs can be followed by hand: the second word 2 times 5
    // is 10, rotated left by 7 is 1280, times 9 is 11520. The step then turns the second word into
    // 2 ^ (3 ^ 1) = 0, hence the 0 that follows.
    Xoshiro256StarStar rng(1, 2, 3, 4);
    const uint64_t reference[] = {11520u,
                                  0u,
                                  1509978240u,
                                  1215971899390074240u,
                                  1216172134540287360u,
                                  607988272756665600u,
                                  16172922978634559625u,
                                  8476171486693032832u,
                                  10595114339597558777u,
                                  2904607092377533576u};
    for (uint64_t want : reference) {
        EXPECT_EQ(rng.Next(), want);
    }
}

// Stream b starts from SplitMix64's outputs 4b + 1 .. 4b + 4; stream 0 is the usual seeding.
TEST(ExploreRandom, StreamsFollowSplitMix64) {
    // The largest seed makes SplitMix64's 64-bit counter wrap at the first step, which unsigned
    // arithmetic defines.
    for (uint64_t seed : {0ull, 1ull, 0xFFFFFFFFFFFFFFFFull}) {
        SplitMix64 mix(seed);
        for (uint64_t block = 0; block < 5; ++block) {
            // The four words are drawn in separate statements because C++ leaves the order in
            // which function arguments are evaluated open; four Next() calls inside the
            // constructor call could land in the wrong words.
            const uint64_t s0 = mix.Next();
            const uint64_t s1 = mix.Next();
            const uint64_t s2 = mix.Next();
            const uint64_t s3 = mix.Next();
            Xoshiro256StarStar want(s0, s1, s2, s3);
            // The expected side walks one SplitMix64 through all blocks in turn, while Stream has
            // to arrive at the same state from the seed and the block number alone. Block 2, for
            // example, takes outputs 9 to 12.
            Xoshiro256StarStar stream = Xoshiro256StarStar::Stream(seed, block);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(stream.Next(), want.Next()) << seed << " block " << block;
            }
        }
        Xoshiro256StarStar first = Xoshiro256StarStar::FromSeed(seed);
        EXPECT_EQ(first.Next(), Xoshiro256StarStar::Stream(seed, 0).Next());
    }
}

struct SimulationCase {
    Experiment experiment;
    ExploreModel model;
};

// Builds the list both parameterized tests run over. The order matters only for the test names,
// which end in the position in this list.
std::vector<SimulationCase> SimulationCases() {
    std::vector<SimulationCase> cases;
    for (int m = 0; m < kExploreModelCount; ++m) {
        const auto model = static_cast<ExploreModel>(m);
        // The dialog model takes its settings from Experiment::dialog, so it gets its own cases at
        // the end, one for each choice tried.
        if (model == ExploreModel::kDialog) {
            continue;
        }
        cases.push_back({Experiment{}, model});
        cases.push_back({Skewed(), model});
    }
    // The best cheat below, at and above its threshold 5/6.
    for (const double eta : {0.5, 5.0 / 6, 0.9}) {
        // The middle value must be written 5.0 / 6: the integer division 5 / 6 gives 0, an
        // efficiency that Simulate refuses for this model. 0.5 adds a case below the threshold.
        Experiment lossy;
        lossy.efficiency = eta;
        cases.push_back({lossy, ExploreModel::kDetection});
    }
    for (const RunChoices choices :
         {RunChoices{Model::kHidden, Sets::kExcluded}, RunChoices{Model::kHidden, Sets::kAll},
          RunChoices{Model::kQuantum, Sets::kExcluded}}) {
        Experiment e;
        e.dialog = choices;
        cases.push_back({e, ExploreModel::kDialog});
    }
    return cases;
}

void PrintTo(const SimulationCase& c, std::ostream* os) {
    *os << ExploreModelName(c.model);
}

// GoogleTest accepts only letters, digits and underscores in a test name, so hyphens in a model's
// name are replaced.
std::string CaseName(const testing::TestParamInfo<SimulationCase>& info) {
    std::string name(ExploreModelName(info.param.model));
    for (char& c : name) {
        c = c == '-' ? '_' : c;
    }
    // The index keeps names unique, since a model appears in the list more than once and
    // GoogleTest rejects duplicates.
    return name + "_" + std::to_string(info.index);
}

class ExploreSimulateCase : public testing::TestWithParam<SimulationCase> {};

// A count agrees with its expected share when within five standard errors; a share of
// 0 or 1 must come out exactly.
void ExpectCount(uint64_t count, uint64_t of, double share, const std::string& what) {
    // A NaN share stands for a proportion of nothing, so there must have been no trials to count.
    // This has to come before the clamp: std::max(0.0, NaN) returns 0.0, and an undefined share
    // would pass as a share of 0.
    if (std::isnan(share)) {
        EXPECT_EQ(of, 0u) << what;
        return;
    }
    // Without the clamp a share a rounding error above 1 makes share * (1 - share) negative, its
    // square root NaN, and the comparison below fails whatever the count.
    share = std::min(1.0, std::max(0.0, share));  // 1.0000000000000002 is 1
    const double n = static_cast<double>(of);
    // The standard deviation of a binomial count. For 1000000 trials and a share of 0.5 it is 500,
    // so counts from 497500 to 502500 pass.
    const double error = std::sqrt(n * share * (1 - share));
    // The 1e-6 absorbs rounding in n * share when the error is 0; being far less than one count,
    // it still demands the exact number.
    EXPECT_NEAR(static_cast<double>(count), n * share, 5 * error + 1e-6) << what;
}

// 10^6 trials (the dialog: 1000 runs) from a fixed seed agree with the prediction.
TEST_P(ExploreSimulateCase, AgreesWithThePrediction) {
    const SimulationCase& c = GetParam();
    const Prediction p = Predict(c.experiment, c.model);
    const SimulationCounts s = Simulate(c.experiment, c.model, 1000000, 20240601, 2);
    EXPECT_EQ(s.trials, 1000000u);
    ExpectCount(s.counted, s.trials, p.counted, "counted");
    uint64_t unlike = 0;
    uint64_t counted = 0;
    for (int l = 0; l < 3; ++l) {
        for (int r = 0; r < 3; ++r) {
            const std::string pair = " (" + std::to_string(l) + ", " + std::to_string(r) + ")";
            // Each count is judged against the group it is drawn from: a pair's trials against all
            // counted trials, its unlike and up results against that pair's own trials. A
            // tolerance thus follows the trials a pair really got.
            ExpectCount(s.pairTrials[l][r], s.counted, p.pairProbability[l][r], "trials" + pair);
            ExpectCount(s.pairUnlike[l][r], s.pairTrials[l][r], p.pairUnlike[l][r],
                        "unlike" + pair);
            ExpectCount(s.leftUp[l][r], s.pairTrials[l][r], p.leftUp[l][r], "left up" + pair);
            ExpectCount(s.rightUp[l][r], s.pairTrials[l][r], p.rightUp[l][r], "right up" + pair);
            unlike += s.pairUnlike[l][r];
            counted += s.pairTrials[l][r];
        }
    }
    // Exact, unlike the checks above: every counted trial belongs to exactly one of the nine
    // pairs.
    EXPECT_EQ(counted, s.counted);
    ExpectCount(unlike, s.counted, p.unlikeRate, "unlike");
}

// The same counts on 1, 2 and 3 threads, the last block short.
TEST_P(ExploreSimulateCase, IsTheSameOnAnyNumberOfThreads) {
    const SimulationCase& c = GetParam();
    // The dialog works in runs of 1000 trials, so 39001 trials round up to 40 runs. The other
    // models get three full blocks and a fourth of 123 trials.
    const uint64_t trials =
        c.model == ExploreModel::kDialog ? 40 * 1000 - 999 : 3 * kExploreBlockTrials + 123;
    const SimulationCounts one = Simulate(c.experiment, c.model, trials, 99, 1);
    EXPECT_EQ(Simulate(c.experiment, c.model, trials, 99, 2), one);
    EXPECT_EQ(Simulate(c.experiment, c.model, trials, 99, 3), one);
    EXPECT_NE(Simulate(c.experiment, c.model, trials, 100, 2), one);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExploreSimulateCase, testing::ValuesIn(SimulationCases()),
                         CaseName);

// Counts of one seed, fixed here so that every platform (and later the web page) can be
// held to them: xoshiro256** and the thresholds are integer arithmetic throughout.
TEST(ExploreSimulate, PinnedCounts) {
    struct Pin {
        ExploreModel model;
        uint64_t counted;
        uint64_t unlike;
        uint64_t leftUp;
    };
    // These numbers depend on the order and number of random draws as well as on the chances. A
    // change that draws differently can still agree with the prediction and yet fail here. Only
    // the detection model leaves trials uncounted, 47618 of the 200000.
    const Pin pins[] = {
        {ExploreModel::kQuantum, 200000, 106211, 99867},
        {ExploreModel::kSets, 200000, 110574, 98238},
        {ExploreModel::kSignalling, 200000, 106211, 99867},
        {ExploreModel::kSourceAware, 200000, 106211, 99763},
        {ExploreModel::kDetection, 152382, 80924, 76145},
    };
    for (const Pin& pin : pins) {
        Experiment e = Skewed();
        const SimulationCounts s = Simulate(e, pin.model, 200000, 12345, 2);
        uint64_t unlike = 0;
        uint64_t leftUp = 0;
        for (int l = 0; l < 3; ++l) {
            for (int r = 0; r < 3; ++r) {
                unlike += s.pairUnlike[l][r];
                leftUp += s.leftUp[l][r];
            }
        }
        const std::string model(ExploreModelName(pin.model));
        EXPECT_EQ(s.counted, pin.counted) << model;
        EXPECT_EQ(unlike, pin.unlike) << model;
        EXPECT_EQ(leftUp, pin.leftUp) << model;
    }
}

// Angles of any size draw as their remainders modulo 360°: the largest doubles are 128°
// and -128° so, and their pair is unlike with chance cos²(128°), not never.
TEST(ExploreSimulate, AnglesOfAnySizeActAsTheirRemaindersModulo360) {
    const double most = std::numeric_limits<double>::max();
    for (const ExploreModel model :
         {ExploreModel::kQuantum, ExploreModel::kSignalling, ExploreModel::kSourceAware}) {
        Experiment far;
        far.angles = {-most, 0, most};
        Experiment near;
        near.angles = {-128, 0, 128};
        // Both simulations use one seed, so the counts must be equal, not merely close. The angles
        // have to be reduced before they are subtracted: -most - most overflows to minus infinity,
        // which has no cosine.
        const SimulationCounts counts = Simulate(far, model, 100000, 7, 1);
        EXPECT_EQ(counts, Simulate(near, model, 100000, 7, 1)) << ExploreModelName(model);
        // cos²(128°) is about 0.379, well above a quarter. This keeps the equality above from
        // being met by two results that are wrong in the same way.
        EXPECT_GT(counts.pairUnlike[0][2], counts.pairTrials[0][2] / 4) << ExploreModelName(model);
    }
}

// The dialog's simulation is the sum of sim/'s runs of consecutive seeds, from the seed
// modulo 2^32 (here wrapping past 4294967295), the trials rounded up to whole runs.
TEST(ExploreSimulate, DialogAddsUpSimRuns) {
    for (const RunChoices choices :
         {RunChoices{Model::kHidden, Sets::kExcluded}, RunChoices{Model::kHidden, Sets::kAll},
          RunChoices{Model::kQuantum, Sets::kExcluded}}) {
        SimulationCounts want;
        want.seed = 4294967294u;
        want.runs = 3;
        want.trials = 3000;
        want.counted = 3000;
        auto state = std::make_unique<RunState>();
        // One RunState serves all three seeds, so ResetRun must come before each RunTrials, and
        // the table must be added up before the next reset.
        for (uint32_t seed : {4294967294u, 4294967295u, 0u}) {
            ResetRun(*state, seed);
            RunTrials(*state, choices);
            const TrialTable& t = state->table;
            for (int j = 0; j < kTrialCount; ++j) {
                const int l = t.measureL[j];
                const int r = t.measureR[j];
                ++want.pairTrials[l][r];
                want.pairUnlike[l][r] += t.unlike[j];
                // A spin of 0 counts as up, on either side.
                want.leftUp[l][r] += t.spinL[j] == 0;
                want.rightUp[l][r] += t.spinR[j] == 0;
            }
        }
        Experiment e;
        e.dialog = choices;
        // Modulo 2^32 this leaves 4294967294, the seed expected in the result. The 7 is widened
        // first because shifting a 32-bit int by 32 is undefined.
        const uint64_t seed = (uint64_t{7} << 32) + 4294967294u;
        // 2001 trials need three runs, and the counts then report 3000 trials; asking for exactly
        // 3000 must give the same result.
        EXPECT_EQ(Simulate(e, ExploreModel::kDialog, 2001, seed, 2), want);
        EXPECT_EQ(Simulate(e, ExploreModel::kDialog, 3000, seed, 1), want);
    }
}

TEST(ExploreSimulate, ReportsProgressAndStops) {
    std::atomic<uint64_t> done{0};
    SimulationRequest request;
    request.trials = 5 * kExploreBlockTrials + 7;
    request.threads = 2;
    request.trialsDone = &done;
    SimulationCounts counts;
    EXPECT_EQ(Simulate(request, counts), SimulationStatus::kDone);
    // Progress ends at the full number, the short last block of 7 trials included.
    EXPECT_EQ(done.load(), request.trials);
    EXPECT_EQ(counts.trials, request.trials);
    EXPECT_EQ(counts.counted, request.trials);

    // Set before the call, so the outcome does not hang on timing.
    const std::atomic<bool> cancel{true};
    request.cancel = &cancel;
    SimulationCounts untouched;
    // 17 is a marker: a cancelled simulation must leave the caller's counts as they were.
    untouched.trials = 17;
    EXPECT_EQ(Simulate(request, untouched), SimulationStatus::kCancelled);
    EXPECT_EQ(untouched.trials, 17u);
}

// A helper thread that the system cannot start (std::thread throws) neither aborts
// nor changes the counts: the simulation runs on the threads it has, and says how many.
TEST(ExploreSimulate, HelpersThatCannotStartLeaveTheCountsExact) {
    for (const ExploreModel model : {ExploreModel::kSourceAware, ExploreModel::kDialog}) {
        const bool dialog = model == ExploreModel::kDialog;
        // Four blocks for either model, enough for all four threads to be planned; with fewer
        // blocks the plan itself would shrink.
        const uint64_t trials = dialog ? 4 * kExploreBlockRuns * 1000 : 4 * kExploreBlockTrials;
        const SimulationCounts want = Simulate(Skewed(), model, trials, 3, 1);
        // Four threads mean the calling thread and three helpers, so with at most two successful
        // starts a failure is met each time.
        for (int starts : {0, 1, 2}) {  // helpers that start before every later one fails
            SCOPED_TRACE(testing::Message()
                         << ExploreModelName(model) << ", " << starts << " helpers start");
            const auto tries = std::make_shared<std::atomic<int>>(0);
            ThreadCounts used;
            SimulationRequest request;
            request.experiment = Skewed();
            request.model = model;
            request.trials = trials;
            request.seed = 3;
            request.threads = 4;
            request.threadsUsed = &used;
            request.startThread = FailingAfter(starts, tries);
            SimulationCounts counts;
            EXPECT_EQ(Simulate(request, counts), SimulationStatus::kDone);
            EXPECT_EQ(counts, want);
            // Planned threads first, then those that ran: the calling thread plus the helpers that
            // started.
            EXPECT_EQ(used, (ThreadCounts{4, 1 + starts}));
            // With one helper starting, the second try fails and the third is not made, so the
            // counter stands at 2.
            EXPECT_EQ(tries->load(), starts + 1);  // no more tries after the first failure
        }
    }
}

TEST(ExploreSimulate, ThreadsUsedAreThoseAskedForUpToOnePerBlock) {
    // Each row gives the threads asked for, the trials, and the threads expected: 7 threads for
    // two blocks come down to 2, while 3 threads for five blocks stay 3.
    for (const auto& [threads, trials, planned] :
         {std::tuple{3, 5 * kExploreBlockTrials, 3}, std::tuple{7, 2 * kExploreBlockTrials, 2},
          std::tuple{1, 5 * kExploreBlockTrials, 1}}) {
        ThreadCounts used;
        SimulationRequest request;
        request.trials = trials;
        request.threads = threads;
        request.threadsUsed = &used;
        SimulationCounts counts;
        EXPECT_EQ(Simulate(request, counts), SimulationStatus::kDone);
        EXPECT_EQ(used, (ThreadCounts{planned, planned})) << threads << " threads, " << trials;
    }
}

TEST(ExploreSimulate, RefusesBadRequests) {
    const Experiment e;
    EXPECT_THROW(Simulate(e, ExploreModel::kQuantum, 0, 1), std::invalid_argument);
    EXPECT_THROW(Simulate(e, ExploreModel::kQuantum, kMaxExploreTrials + 1, 1),
                 std::invalid_argument);
    EXPECT_THROW(Simulate(e, ExploreModel::kQuantum, 10, 1, 1025), std::invalid_argument);
    EXPECT_THROW(Simulate(e, ExploreModel::kQuantum, 10, 1, -1), std::invalid_argument);
    Experiment bad;
    bad.efficiency = 0;
    EXPECT_THROW(Simulate(bad, ExploreModel::kDetection, 10, 1), std::invalid_argument);
    EXPECT_EQ(DialogRuns(1), 1u);
    EXPECT_EQ(DialogRuns(1000), 1u);
    EXPECT_EQ(DialogRuns(1001), 2u);
    // The largest request allowed still comes to a whole 10^9 runs of 1000 trials.
    EXPECT_EQ(DialogRuns(kMaxExploreTrials), 1000000000u);
}

}  // namespace
}  // namespace zavav
