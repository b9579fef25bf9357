#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "explore/predict.h"
#include "sim/run.h"
#include "tests/explore_experiments.h"

namespace zavav {
namespace {

constexpr double kPi = 3.14159265358979323846;

Experiment Weighted(std::array<double, 3> left, std::array<double, 3> right) {
    Experiment e;
    e.leftWeights = left;
    e.rightWeights = right;
    return e;
}

Experiment SetWeights(std::array<double, 8> weights) {
    Experiment e;
    e.setWeights = weights;
    return e;
}

Experiment Efficiency(double eta) {
    Experiment e;
    e.efficiency = eta;
    return e;
}

Experiment Dialog(Model model, Sets sets) {
    Experiment e;
    e.dialog = {model, sets};
    return e;
}

struct RateCase {
    const char* name;
    Experiment experiment;
    ExploreModel model;
    double unlikeRate;
    double counted;
};

// Closed-form check values, to 1e-12.
const RateCase kRateCases[] = {
    {"QuantumUniform", Experiment{}, ExploreModel::kQuantum, 0.5, 1},
    {"SignallingUniform", Experiment{}, ExploreModel::kSignalling, 0.5, 1},
    {"SourceAwareUniform", Experiment{}, ExploreModel::kSourceAware, 0.5, 1},
    {"SetsDialogDefault", Experiment{}, ExploreModel::kSets, 5.0 / 9, 1},
    {"SetsAllEight", SetWeights({1, 1, 1, 1, 1, 1, 1, 1}), ExploreModel::kSets, 2.0 / 3, 1},
    {"Set1Alone", SetWeights({1, 0, 0, 0, 0, 0, 0, 0}), ExploreModel::kSets, 1, 1},
    {"Set2Alone", SetWeights({0, 1, 0, 0, 0, 0, 0, 0}), ExploreModel::kSets, 5.0 / 9, 1},
    {"Set3Alone", SetWeights({0, 0, 7, 0, 0, 0, 0, 0}), ExploreModel::kSets, 5.0 / 9, 1},
    {"Set4Alone", SetWeights({0, 0, 0, 1, 0, 0, 0, 0}), ExploreModel::kSets, 5.0 / 9, 1},
    {"Set5Alone", SetWeights({0, 0, 0, 0, 1, 0, 0, 0}), ExploreModel::kSets, 1, 1},
    {"Set6Alone", SetWeights({0, 0, 0, 0, 0, 1, 0, 0}), ExploreModel::kSets, 5.0 / 9, 1},
    {"Set7Alone", SetWeights({0, 0, 0, 0, 0, 0, 1, 0}), ExploreModel::kSets, 5.0 / 9, 1},
    {"Set8Alone", SetWeights({0, 0, 0, 0, 0, 0, 0, 1}), ExploreModel::kSets, 5.0 / 9, 1},
    // Detection (more in test_explore_detection.cpp): the best cheat at full efficiency
    // is the instruction sets' 5/9; at the threshold 5/6 it fakes the singlet's 1/2,
    // counting two trials in three; above it the least rate, counting 38/45 at 0.9.
    {"DetectionFull", Efficiency(1), ExploreModel::kDetection, 5.0 / 9, 1},
    {"DetectionFiveSixths", Efficiency(5.0 / 6), ExploreModel::kDetection, 0.5, 2.0 / 3},
    {"DetectionNineTenths", Efficiency(0.9), ExploreModel::kDetection, 10.0 / 19, 38.0 / 45},
    // Equal settings only: always unlike, in every model.
    {"QuantumEqualSettings", Weighted({0, 1, 0}, {0, 1, 0}), ExploreModel::kQuantum, 1, 1},
    {"SetsEqualSettings", Weighted({0, 0, 1}, {0, 0, 1}), ExploreModel::kSets, 1, 1},
};

class ExplorePredictRate : public testing::TestWithParam<RateCase> {};

TEST_P(ExplorePredictRate, MatchesTheCheckValue) {
    const RateCase& c = GetParam();
    const Prediction p = Predict(c.experiment, c.model);
    EXPECT_NEAR(p.unlikeRate, c.unlikeRate, kExact);
    EXPECT_NEAR(p.counted, c.counted, kExact);
    double sum = 0;
    double rate = 0;
    for (int l = 0; l < 3; ++l) {
        for (int r = 0; r < 3; ++r) {
            sum += p.pairProbability[l][r];
            if (p.pairProbability[l][r] > 0) {
                rate += p.pairProbability[l][r] * p.pairUnlike[l][r];
            }
            if (l == r) {
                EXPECT_NEAR(p.pairUnlike[l][r], 1, kExact) << "equal settings " << l;
            }
        }
    }
    EXPECT_NEAR(sum, 1, kExact);
    EXPECT_NEAR(rate, p.unlikeRate, kExact);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExplorePredictRate, testing::ValuesIn(kRateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExplorePredict, QuantumGivesOneQuarterAt120Degrees) {
    const Prediction p = Predict(Experiment{}, ExploreModel::kQuantum);
    for (int l = 0; l < 3; ++l) {
        for (int r = 0; r < 3; ++r) {
            EXPECT_NEAR(p.pairProbability[l][r], 1.0 / 9, kExact);
            EXPECT_NEAR(p.pairUnlike[l][r], l == r ? 1 : 0.25, kExact);
            EXPECT_NEAR(p.leftUp[l][r], 0.5, kExact);
            EXPECT_NEAR(p.rightUp[l][r], 0.5, kExact);
        }
    }
}

// Three definitions (the Born rule, a signal, a source that knows the settings), one
// table, for any angles and weights.
TEST(ExplorePredict, SignallingAndSourceAwareEqualQuantum) {
    for (const Experiment& e : {Experiment{}, Skewed()}) {
        const Prediction q = Predict(e, ExploreModel::kQuantum);
        for (ExploreModel m : {ExploreModel::kSignalling, ExploreModel::kSourceAware}) {
            const Prediction p = Predict(e, m);
            EXPECT_NEAR(p.unlikeRate, q.unlikeRate, kExact) << ExploreModelName(m);
            for (int l = 0; l < 3; ++l) {
                for (int r = 0; r < 3; ++r) {
                    EXPECT_NEAR(p.pairProbability[l][r], q.pairProbability[l][r], kExact);
                    EXPECT_NEAR(p.pairUnlike[l][r], q.pairUnlike[l][r], kExact);
                    EXPECT_NEAR(p.leftUp[l][r], q.leftUp[l][r], kExact);
                    EXPECT_NEAR(p.rightUp[l][r], q.rightUp[l][r], kExact);
                }
            }
        }
    }
}

struct BestLocalCase {
    const char* name;
    Experiment experiment;
    double rate;
    std::vector<int> sets;  // 0-based
};

const BestLocalCase kBestLocalCases[] = {
    // Uniform settings: 5/9, by each mixed set.
    {"Uniform", Experiment{}, 5.0 / 9, {1, 2, 3, 5, 6, 7}},
    // Left always setting 1, right always setting 2: 0, by the sets (numbers 3, 4, 7, 8)
    // whose answers for settings 1 and 2 differ. Free, random settings matter.
    {"FixedSettings", Weighted({1, 0, 0}, {0, 1, 0}), 0, {2, 3, 6, 7}},
    // Settings 1 and 2 only, both sides: 1/2, by the same four sets.
    {"TwoSettings", Weighted({1, 1, 0}, {1, 1, 0}), 0.5, {2, 3, 6, 7}},
};

class ExploreBestLocal : public testing::TestWithParam<BestLocalCase> {};

TEST_P(ExploreBestLocal, IsTheLeastSetRate) {
    const BestLocalCase& c = GetParam();
    // The same for every model that reads the setting weights.
    for (ExploreModel m : {ExploreModel::kQuantum, ExploreModel::kSets, ExploreModel::kDetection}) {
        const Prediction p = Predict(c.experiment, m);
        EXPECT_NEAR(p.bestLocalRate, c.rate, kExact) << ExploreModelName(m);
        EXPECT_EQ(p.bestLocalSets, c.sets) << ExploreModelName(m);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExploreBestLocal, testing::ValuesIn(kBestLocalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With uniform settings no mix of sets goes below 5/9.
TEST(ExplorePredict, NoSetWeightsGoBelowFiveNinthsWithUniformSettings) {
    const std::array<double, 8> mixes[] = {
        {1, 2, 3, 4, 5, 6, 7, 8},    {0, 1, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 1, 0},
        {0, 5, 1, 0, 0, 0, 1e-9, 0}, {9, 0, 0, 0, 9, 0, 0, 1},
    };
    for (const auto& weights : mixes) {
        EXPECT_GE(Predict(SetWeights(weights), ExploreModel::kSets).unlikeRate, 5.0 / 9 - kExact);
    }
}

// No side's figures depend on the other side's setting: P(↑) of the left side is the
// same in every column of its row, that of the right side in every row of its column.
// This holds in every model, the signalling one included: its right side answers by
// the left setting and spin, but the left spin is a fair coin, so the right spin is
// one too; the signal shows only in the joint table, which quantum mechanics shares.
// Detection keeps it among the counted trials: its cheat is symmetrised under the flip
// of ↑ and ↓. The dialog's draws are not exactly uniform (unequal 15-bit buckets, turned
// every 100 draws), so its figures move by less than 1e-4 with the other setting.
TEST(ExplorePredict, NoSignallingInEveryModel) {
    struct Case {
        Experiment experiment;
        ExploreModel model;
        double tolerance;
    };
    std::vector<Case> cases;
    for (int m = 0; m < kExploreModelCount; ++m) {
        const auto model = static_cast<ExploreModel>(m);
        if (model == ExploreModel::kDialog) {
            for (const RunChoices choices : {RunChoices{Model::kHidden, Sets::kExcluded},
                                             RunChoices{Model::kHidden, Sets::kAll},
                                             RunChoices{Model::kQuantum, Sets::kExcluded}}) {
                cases.push_back({Dialog(choices.model, choices.sets), model, 1e-4});
            }
        } else {
            cases.push_back({Experiment{}, model, kExact});
            cases.push_back({Skewed(), model, kExact});
        }
    }
    for (const Case& c : cases) {
        const Prediction p = Predict(c.experiment, c.model);
        const std::string what = std::string(ExploreModelName(c.model)) + " dialog model " +
                                 std::to_string(static_cast<int>(c.experiment.dialog.model));
        for (int k = 0; k < 3; ++k) {
            for (int other = 1; other < 3; ++other) {
                EXPECT_NEAR(p.leftUp[k][other], p.leftUp[k][0], c.tolerance) << what;
                EXPECT_NEAR(p.rightUp[other][k], p.rightUp[0][k], c.tolerance) << what;
            }
        }
    }
}

// The dialog's models as sim/ defines them: near 5/9, 2/3 and 1/2 (the draws' buckets
// are not exactly equal), and the stand-in's pair table: equal settings in about 1/6 of
// the trials, always unlike; a setting followed by the next one (moved pairs among
// them) unlike about 1/3 of the time, by the one after about 1/2: 2/5 among different
// settings.
TEST(ExplorePredict, DialogModels) {
    const Prediction excluded =
        Predict(Dialog(Model::kHidden, Sets::kExcluded), ExploreModel::kDialog);
    EXPECT_NEAR(excluded.unlikeRate, 5.0 / 9, 1e-3);
    EXPECT_NEAR(excluded.bestLocalRate, 5.0 / 9, 1e-3);
    const Prediction all = Predict(Dialog(Model::kHidden, Sets::kAll), ExploreModel::kDialog);
    EXPECT_NEAR(all.unlikeRate, 2.0 / 3, 1e-3);

    // The experiment's own weights and angles do not reach the dialog.
    Experiment skewed = Skewed();
    skewed.dialog = {Model::kQuantum, Sets::kExcluded};
    const Prediction p = Predict(skewed, ExploreModel::kDialog);
    EXPECT_NEAR(p.unlikeRate, 0.5, 1e-3);
    double equal = 0;
    double differentUnlike = 0;
    for (int l = 0; l < 3; ++l) {
        EXPECT_NEAR(p.leftSettings[l], 1.0 / 3, 1e-3);
        EXPECT_NEAR(p.rightSettings[l], 1.0 / 3, 1e-3);
        const int next = (l + 1) % 3;
        const int after = (l + 2) % 3;
        equal += p.pairProbability[l][l];
        EXPECT_NEAR(p.pairProbability[l][l], 1.0 / 18, 1e-3);
        EXPECT_NEAR(p.pairProbability[l][next], 1.0 / 6, 1e-3);
        EXPECT_NEAR(p.pairProbability[l][after], 1.0 / 9, 1e-3);
        EXPECT_NEAR(p.pairUnlike[l][l], 1, kExact);
        EXPECT_NEAR(p.pairUnlike[l][next], 1.0 / 3, 1e-3);
        EXPECT_NEAR(p.pairUnlike[l][after], 0.5, 1e-3);
        differentUnlike += p.pairProbability[l][next] * p.pairUnlike[l][next] +
                           p.pairProbability[l][after] * p.pairUnlike[l][after];
    }
    EXPECT_NEAR(equal, 1.0 / 6, 1e-3);
    EXPECT_NEAR(differentUnlike / (1 - equal), 0.4, 1e-3);
}

// An exact check of the dialog's derivation: over the 32768 seeds k · 65536, the 15 bits
// a draw shows take every value exactly once at every position of the stream (the
// state after n steps is A·seed + C modulo 2^32 with A odd). In the stand-in the
// left settings are draws 0..999 and the spins draws 2000..3999, so their totals over
// these seeds are exactly what the prediction says; so are the sets of the hidden
// model with all sets (draws 0..999, none drawn again), through the left settings
// that follow them.
TEST(ExplorePredict, DialogMarginalsAreExactOverAFullCycleOfDraws) {
    constexpr int kSeeds = 32768;
    auto state = std::make_unique<RunState>();
    for (const RunChoices choices :
         {RunChoices{Model::kQuantum, Sets::kExcluded}, RunChoices{Model::kHidden, Sets::kAll}}) {
        double left[3] = {};
        double spinLUp = 0;
        for (int k = 0; k < kSeeds; ++k) {
            ResetRun(*state, static_cast<uint32_t>(k) << 16);
            RunTrials(*state, choices);
            for (int j = 0; j < kTrialCount; ++j) {
                ++left[state->table.measureL[j]];
                spinLUp += state->table.spinL[j] == 0;
            }
        }
        const Prediction p = Predict(Dialog(choices.model, choices.sets), ExploreModel::kDialog);
        const double trials = static_cast<double>(kSeeds) * kTrialCount;
        double up = 0;
        for (int l = 0; l < 3; ++l) {
            EXPECT_NEAR(left[l], p.leftSettings[l] * trials, 1e-3) << l;
            for (int r = 0; r < 3; ++r) {
                up += p.pairProbability[l][r] * p.leftUp[l][r];
            }
        }
        if (choices.model == Model::kQuantum) {
            EXPECT_NEAR(spinLUp, up * trials, 1e-3);
        }
    }
}

struct ScanCase {
    double theta;
    double quantum;
};

// (6 + 2 cos θ + cos 2θ)/9 with uniform settings.
const ScanCase kScanCases[] = {
    {0, 1}, {60, 13.0 / 18}, {90, 5.0 / 9}, {120, 0.5}, {180, 5.0 / 9},
};

TEST(ExploreScan, MatchesTheCheckValues) {
    const std::vector<ScanPoint> points = Scan(Experiment{}, 0, 180, 1, 0);
    ASSERT_EQ(points.size(), 181u);
    for (const ScanCase& c : kScanCases) {
        const ScanPoint& p = points[static_cast<size_t>(c.theta)];
        EXPECT_EQ(p.theta, c.theta);
        EXPECT_NEAR(p.quantum, c.quantum, kExact) << c.theta;
        EXPECT_NEAR(p.bestLocal, 5.0 / 9, kExact) << c.theta;
    }
    size_t least = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const double theta = points[i].theta;
        EXPECT_NEAR(points[i].quantum,
                    (6 + 2 * std::cos(theta * kPi / 180) + std::cos(2 * theta * kPi / 180)) / 9,
                    kExact);
        // Below the local floor strictly between 90° and 180° only.
        EXPECT_EQ(points[i].quantum<points[i].bestLocal - kExact, theta> 90 && theta < 180)
            << theta;
        if (points[i].quantum < points[least].quantum) {
            least = i;
        }
    }
    EXPECT_EQ(points[least].theta, 120);
}

TEST(ExploreScan, CountsItsPoints) {
    EXPECT_EQ(Scan(Experiment{}, 0, 180, 0.1, 1).size(), 1801u);
    EXPECT_EQ(Scan(Experiment{}, 0, 180, 0.1, 1).back().theta, 180);
    EXPECT_EQ(Scan(Experiment{}, 30, 30, 5, 0).size(), 1u);
    EXPECT_EQ(Scan(Experiment{}, -90, 100, 60, 0).size(), 4u);
    EXPECT_EQ(Scan(Experiment{}, 0, 99999, 1, 0).size(), 100000u);
    EXPECT_THROW(Scan(Experiment{}, 0, 100000, 1, 0), std::invalid_argument);
    // The setting weights apply: left setting 1, right setting 2 only.
    const ScanPoint p = Scan(Weighted({1, 0, 0}, {0, 1, 0}), 60, 60, 1, 0)[0];
    EXPECT_NEAR(p.quantum, 0.75, kExact);
    EXPECT_NEAR(p.bestLocal, 0, kExact);
}

struct ScanAngleCase {
    double from;
    double step;
    int decimals;  // as the tool takes them from --from and --step
    size_t index;
    double theta;
};

// θᵢ = from + i·step keeps the decimals typed, and never leaves the range.
const ScanAngleCase kScanAngleCases[] = {
    {0, 0.1, 1, 3, 0.3},       // not 0.30000000000000004
    {0, 0.01, 2, 7, 0.07},     // not 0.07000000000000001
    {-0.5, 0.1, 1, 8, 0.3},    //
    {0.25, 0.1, 2, 1, 0.35},   // the decimals of --from count too
    {0, 1.0 / 3, 1, 3, 1},     // fewer decimals than the step has: rounded all the same
    {0, 0.1, -1, 3, 0.1 * 3},  // none: left as computed
    {999999.9, 0.01, 2, 7, 999999.97},
};

TEST(ExploreScan, AnglesKeepTheDecimalsOfTheStartAndStep) {
    for (const ScanAngleCase& c : kScanAngleCases) {
        const std::vector<ScanPoint> points =
            Scan(Experiment{}, c.from, c.from + 10 * c.step, c.step, c.decimals);
        ASSERT_GT(points.size(), c.index);
        const ScanPoint& p = points[c.index];
        EXPECT_EQ(p.theta, c.theta) << c.from << " by " << c.step;
        // The angle shown is the angle computed.
        EXPECT_EQ(p.quantum, Scan(Experiment{}, p.theta, p.theta, 1, -1)[0].quantum);
    }
}

TEST(ExploreScan, AnglesFarOutRepeatEvery360Degrees) {
    const Experiment e = Weighted({1, 2, 3}, {3, 1, 1});
    const std::vector<ScanPoint> near = Scan(e, 0, 360, 7.5, 1);
    for (const double turns : {2776.0, -2777.0, 100.0}) {
        const double from = 360 * turns;
        const std::vector<ScanPoint> far = Scan(e, from, from + 360, 7.5, 1);
        ASSERT_EQ(far.size(), near.size());
        for (size_t i = 0; i < near.size(); ++i) {
            EXPECT_NEAR(far[i].quantum, near[i].quantum, kExact) << far[i].theta;
        }
    }
    for (const ScanPoint& p : Scan(e, -1000000, 1000000, 25, 0)) {
        EXPECT_TRUE(std::isfinite(p.quantum)) << p.theta;
    }
}

TEST(ExploreScan, TicksDoubleFrom15DegreesUpToTwelve) {
    for (const auto& [from, to, interval] : {std::tuple{0.0, 180.0, 30.0},
                                             {0.0, 165.0, 15.0},
                                             {0.0, 360.0, 60.0},
                                             {-7.0, 173.0, 15.0},
                                             {0.0, 1e6, 122880.0},
                                             {-1e6, 1e6, 245760.0},
                                             {-1e307, 1e307, 15 * std::ldexp(1.0, 1014)},
                                             {0.0, 1.0, 15.0}}) {
        EXPECT_EQ(ScanTickInterval(from, to), interval) << from << " to " << to;
        const double ticks = std::floor(to / interval) - std::ceil(from / interval) + 1;
        EXPECT_LE(ticks, 12) << from << " to " << to;
    }
}

// Angles of any size work: each is reduced modulo 360° before differences are taken,
// so that no difference overflows (the largest doubles are 128° modulo 360°).
TEST(ExplorePredict, AnglesOfAnySizeActAsTheirRemaindersModulo360) {
    const double most = std::numeric_limits<double>::max();
    const std::array<double, 3> cases[] = {
        {-most, 0, most}, {most, most, -most}, {1e308, -1e308, 5e307}, {1e17 + 120, 0, -1e16}};
    for (const ExploreModel model :
         {ExploreModel::kQuantum, ExploreModel::kSignalling, ExploreModel::kSourceAware}) {
        for (const std::array<double, 3>& angles : cases) {
            Experiment far = Skewed();
            far.angles = angles;
            Experiment near = far;
            for (double& a : near.angles) {
                a = std::fmod(a, 360);
            }
            const Prediction p = Predict(far, model);
            const Prediction want = Predict(near, model);
            EXPECT_EQ(p.unlikeRate, want.unlikeRate) << ExploreModelName(model);
            EXPECT_TRUE(std::isfinite(p.unlikeRate)) << ExploreModelName(model);
            for (int l = 0; l < 3; ++l) {
                for (int r = 0; r < 3; ++r) {
                    for (PairTable<double> Prediction::*table :
                         {&Prediction::pairUnlike, &Prediction::leftUp, &Prediction::rightUp,
                          &Prediction::pairProbability}) {
                        EXPECT_EQ((p.*table)[l][r], (want.*table)[l][r]);
                        EXPECT_TRUE(std::isfinite((p.*table)[l][r]));
                    }
                }
            }
        }
    }
    // -most and most are 256° apart modulo 360°: cos²(128°) of unlike.
    Experiment e;
    e.angles = {-most, 0, most};
    const double degrees = 3.14159265358979323846 / 180;
    EXPECT_NEAR(Predict(e, ExploreModel::kQuantum).pairUnlike[0][2],
                std::pow(std::cos(128 * degrees), 2), kExact);
}

TEST(ExploreModelNames, GoBothWays) {
    for (int m = 0; m < kExploreModelCount; ++m) {
        const auto model = static_cast<ExploreModel>(m);
        EXPECT_EQ(ExploreModelFromName(ExploreModelName(model)), model);
    }
    EXPECT_EQ(ExploreModelName(ExploreModel::kSourceAware), "source-aware");
    EXPECT_FALSE(ExploreModelFromName("Quantum").has_value());
    EXPECT_FALSE(ExploreModelFromName("").has_value());
}

struct BadInput {
    const char* name;
    Experiment experiment;
    ExploreModel model;
};

Experiment With(void (*change)(Experiment&)) {
    Experiment e;
    change(e);
    return e;
}

const double kNan = std::nan("");
const double kInf = INFINITY;

const BadInput kBadInputs[] = {
    {"NegativeLeftWeight", With([](Experiment& e) { e.leftWeights[1] = -1; }),
     ExploreModel::kQuantum},
    {"ZeroRightWeights", With([](Experiment& e) {
         e.rightWeights = {0, 0, 0};
     }),
     ExploreModel::kSets},
    {"NanWeight", With([](Experiment& e) { e.leftWeights[0] = kNan; }), ExploreModel::kDetection},
    {"InfiniteWeight", With([](Experiment& e) { e.rightWeights[2] = kInf; }),
     ExploreModel::kQuantum},
    {"HugeWeights", With([](Experiment& e) {
         e.leftWeights = {1e308, 1e308, 1e308};
     }),
     ExploreModel::kQuantum},
    {"NanAngle", With([](Experiment& e) { e.angles[2] = kNan; }), ExploreModel::kSignalling},
    {"InfiniteAngle", With([](Experiment& e) { e.angles[0] = -kInf; }), ExploreModel::kSourceAware},
    {"NegativeSetWeight", With([](Experiment& e) { e.setWeights[7] = -0.5; }), ExploreModel::kSets},
    {"ZeroSetWeights", With([](Experiment& e) { e.setWeights = {}; }), ExploreModel::kSets},
    {"EfficiencyZero", With([](Experiment& e) { e.efficiency = 0; }), ExploreModel::kDetection},
    {"EfficiencyNegative", With([](Experiment& e) { e.efficiency = -0.5; }),
     ExploreModel::kDetection},
    {"EfficiencyHigh", With([](Experiment& e) { e.efficiency = 1.01; }), ExploreModel::kDetection},
    {"EfficiencyNan", With([](Experiment& e) { e.efficiency = kNan; }), ExploreModel::kDetection},
    {"DialogModelNone", With([](Experiment& e) { e.dialog.model = Model::kNone; }),
     ExploreModel::kDialog},
};

class ExploreBadInput : public testing::TestWithParam<BadInput> {};

TEST_P(ExploreBadInput, IsOneLineNotAThrow) {
    const BadInput& c = GetParam();
    const std::optional<std::string> problem = CheckExperiment(c.experiment, c.model);
    ASSERT_TRUE(problem.has_value());
    EXPECT_FALSE(problem->empty());
    EXPECT_EQ(problem->find('\n'), std::string::npos);
    EXPECT_THROW(Predict(c.experiment, c.model), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExploreBadInput, testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExploreChecks, LookOnlyAtWhatTheModelReads) {
    Experiment e;
    e.setWeights = {};
    e.efficiency = 0;
    e.dialog.model = Model::kNone;
    EXPECT_FALSE(CheckExperiment(e, ExploreModel::kQuantum).has_value());
    Experiment dialog;
    dialog.leftWeights = {0, 0, 0};
    dialog.angles[0] = kNan;
    EXPECT_FALSE(CheckExperiment(dialog, ExploreModel::kDialog).has_value());
    EXPECT_FALSE(CheckExperiment(Efficiency(1.0 / 3), ExploreModel::kDetection).has_value());
    EXPECT_FALSE(
        CheckExperiment(SetWeights({0, 0, 0, 0, 0, 0, 0, 2}), ExploreModel::kSets).has_value());
}

TEST(ExploreChecks, TrialsAndScans) {
    EXPECT_TRUE(CheckTrials(0).has_value());
    EXPECT_FALSE(CheckTrials(1).has_value());
    EXPECT_FALSE(CheckTrials(1000000000000).has_value());
    EXPECT_TRUE(CheckTrials(1000000000001).has_value());
    const Experiment e;
    EXPECT_FALSE(CheckScan(e, 0, 180, 1).has_value());
    EXPECT_TRUE(CheckScan(e, 0, 180, 0).has_value());
    EXPECT_TRUE(CheckScan(e, 0, 180, -1).has_value());
    EXPECT_TRUE(CheckScan(e, 0, 180, kNan).has_value());
    EXPECT_TRUE(CheckScan(e, 0, kInf, 1).has_value());
    EXPECT_TRUE(CheckScan(e, 10, 0, 1).has_value());
    EXPECT_TRUE(CheckScan(e, 0, 180, 1e-300).has_value());
    // The ends within ±10^6 degrees, however few the points.
    EXPECT_FALSE(CheckScan(e, -1000000, 1000000, 100000).has_value());
    EXPECT_TRUE(CheckScan(e, 0, 1000000.5, 100000).has_value());
    EXPECT_TRUE(CheckScan(e, -1000001, 0, 100000).has_value());
    EXPECT_TRUE(CheckScan(e, 0, 10000000000, 1000000000).has_value());
    EXPECT_TRUE(CheckScan(e, 0, 1e307, 1e303).has_value());
    EXPECT_TRUE(CheckScan(Weighted({0, 0, 0}, {1, 1, 1}), 0, 180, 1).has_value());
}

}  // namespace
}  // namespace zavav
