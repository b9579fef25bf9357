#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "explore/detection.h"
#include "explore/predict.h"
#include "explore/simulate.h"
#include "tests/explore_experiments.h"
#include "tests/reference/detection_reference.h"

namespace zavav {
namespace {

Experiment WithEfficiency(double eta) {
    Experiment e;
    e.efficiency = eta;
    return e;
}

// r*(η), the least counted unlike rate for the default experiment, in closed form.
double LeastRate(double eta) {
    if (eta <= 0.5) {
        return 0;
    }
    if (eta <= 2.0 / 3) {
        return 3 * (2 * eta - 1) / (6 * eta - 1);
    }
    if (eta <= 5.0 / 6) {
        return (12 * eta - 7) / (18 * eta - 9);
    }
    return (10 * eta - 5) / (14 * eta - 5);
}

// The least rate when every pair of settings must be counted equally often: 1/3 up to
// η = 2/3, then (12η − 7)/(18η − 9), meeting r*(η) from 2/3 to 5/6 and 1/2 at 5/6.
double EqualShareRate(double eta) {
    return eta <= 2.0 / 3 ? 1.0 / 3 : (12 * eta - 7) / (18 * eta - 9);
}

struct CheckValue {
    const char* name;
    double efficiency;
    double bestCheatRate;
    double equalShareCheatRate;
};

const CheckValue kCheckValues[] = {
    {"SixTenths", 0.6, 3.0 / 13, 1.0 / 3},
    {"TwoThirds", 2.0 / 3, 1.0 / 3, 1.0 / 3},
    {"ThreeQuarters", 0.75, 4.0 / 9, 4.0 / 9},
    {"FourFifths", 0.8, 13.0 / 27, 13.0 / 27},
    {"FiveSixths", 5.0 / 6, 0.5, 0.5},
    {"NineTenths", 0.9, 10.0 / 19, 19.0 / 36},
    {"Full", 1, 5.0 / 9, 5.0 / 9},
    {"Half", 0.5, 0, 1.0 / 3},
    {"Tenth", 0.1, 0, 1.0 / 3},
    {"FiftyFiveHundredths", 0.55, LeastRate(0.55), 1.0 / 3},
    {"SeventyHundredths", 0.7, LeastRate(0.7), EqualShareRate(0.7)},
    {"NinetyFiveHundredths", 0.95, LeastRate(0.95), EqualShareRate(0.95)},
};

class DetectionCheckValue : public testing::TestWithParam<CheckValue> {};

TEST_P(DetectionCheckValue, LeastRateThresholdAndModelRate) {
    const CheckValue& c = GetParam();
    EXPECT_NEAR(c.bestCheatRate, LeastRate(c.efficiency), kExact);
    const Prediction p = Predict(WithEfficiency(c.efficiency), ExploreModel::kDetection);
    EXPECT_NEAR(p.bestCheatRate, c.bestCheatRate, kExact);
    EXPECT_NEAR(c.equalShareCheatRate, EqualShareRate(c.efficiency), kExact);
    EXPECT_NEAR(p.equalShareCheatRate, c.equalShareCheatRate, kExact);
    EXPECT_NEAR(EqualShareCheatRate(WithEfficiency(1), c.efficiency), c.equalShareCheatRate,
                kExact);
    EXPECT_NEAR(p.threshold, 5.0 / 6, kExact);
    const bool fakes = c.efficiency <= 5.0 / 6 + kExact;
    EXPECT_EQ(p.fakesQuantumTable, fakes);
    // Up to the threshold the singlet's 1/2; above it the least rate, the closest to 1/2.
    EXPECT_NEAR(p.unlikeRate, fakes ? 0.5 : c.bestCheatRate, kExact);
    // The full-efficiency figure keeps its meaning at every efficiency.
    EXPECT_NEAR(p.bestLocalRate, 5.0 / 9, kExact);
}

INSTANTIATE_TEST_SUITE_P(Default, DetectionCheckValue, testing::ValuesIn(kCheckValues),
                         [](const auto& info) { return std::string(info.param.name); });

// Above 5/6 the best cheat counts the equal-setting pairs less often than the others:
// at η = 0.9 each is 2/19 of the counted trials, each of the others 13/114 ≈ 0.1140.
TEST(Detection, BestCheatCountsEqualSettingsLessOftenAboveFiveSixths) {
    const Prediction p = Predict(WithEfficiency(0.9), ExploreModel::kDetection);
    for (int l = 0; l < kSettingCount; ++l) {
        for (int r = 0; r < kSettingCount; ++r) {
            EXPECT_NEAR(p.pairProbability[l][r], l == r ? 2.0 / 19 : 13.0 / 114, kExact);
        }
    }
}

// Up to 5/6 the counted trials are the singlet's: every pair 1/9 of them, unlike at
// equal settings, 1/4 at different ones, each side ↑ half the time.
TEST(Detection, FakesTheWholeQuantumTableUpToFiveSixths) {
    for (const double eta : {1e-21, 0.05, 0.4, 0.6, 2.0 / 3, 0.8, 5.0 / 6}) {
        const Prediction p = Predict(WithEfficiency(eta), ExploreModel::kDetection);
        for (int l = 0; l < 3; ++l) {
            for (int r = 0; r < 3; ++r) {
                EXPECT_NEAR(p.pairProbability[l][r], 1.0 / 9, kExact) << eta;
                EXPECT_NEAR(p.pairUnlike[l][r], l == r ? 1 : 0.25, kExact) << eta;
                EXPECT_NEAR(p.leftUp[l][r], 0.5, kExact) << eta;
                EXPECT_NEAR(p.rightUp[l][r], 0.5, kExact) << eta;
            }
        }
        EXPECT_GT(p.counted, 0) << eta;
    }
    // At the threshold two trials in three are counted.
    EXPECT_NEAR(Predict(WithEfficiency(5.0 / 6), ExploreModel::kDetection).counted, 2.0 / 3,
                kExact);
}

// What makes the model a local cheat with detectors of efficiency η: each part gives each
// side an answer at each setting (so a side's answer depends on its own setting and the
// pair only); each detector clicks with chance η at each setting; never like spins at
// equal settings when both click; and after the symmetrising each side is ↑ half the time.
void ExpectHonestCheat(const Experiment& e, const std::string& what) {
    const Prediction p = Predict(e, ExploreModel::kDetection);
    double total = 0;
    double clicks[2][3] = {};
    for (const CheatPart& part : p.cheat) {
        EXPECT_GT(part.weight, 0) << what;
        total += part.weight;
        for (int k = 0; k < 3; ++k) {
            ASSERT_LE(part.left[k], kNoClick) << what;
            ASSERT_LE(part.right[k], kNoClick) << what;
            clicks[0][k] += part.left[k] != kNoClick ? part.weight : 0;
            clicks[1][k] += part.right[k] != kNoClick ? part.weight : 0;
            if (part.left[k] != kNoClick) {
                EXPECT_NE(part.left[k], part.right[k]) << what << " setting " << k;
            }
        }
    }
    EXPECT_NEAR(total, 1, kExact) << what;
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < 3; ++k) {
            // Relative, for efficiencies however small.
            EXPECT_NEAR(clicks[side][k] / e.efficiency, 1, kExact) << what << " side " << side;
        }
    }
    for (int l = 0; l < 3; ++l) {
        for (int r = 0; r < 3; ++r) {
            if (p.pairProbability[l][r] > 0) {
                EXPECT_NEAR(p.leftUp[l][r], 0.5, kExact) << what;
                EXPECT_NEAR(p.rightUp[l][r], 0.5, kExact) << what;
            }
        }
    }
}

Experiment FromReference(const reference::DetectionCase& c) {
    Experiment e;
    for (int k = 0; k < 3; ++k) {
        e.angles[k] = c.angles[k];
        e.leftWeights[k] = c.leftWeights[k];
        e.rightWeights[k] = c.rightWeights[k];
    }
    e.efficiency = c.efficiency;
    return e;
}

// Odd angles, uneven and missing setting weights, efficiencies on both sides of the
// threshold, against an independent solver (the reference table's script).
TEST(Detection, AgreesWithAnIndependentSolver) {
    int index = 0;
    for (const reference::DetectionCase& c : reference::kDetectionCases) {
        const std::string what = "case " + std::to_string(index++);
        const Experiment e = FromReference(c);
        const Prediction p = Predict(e, ExploreModel::kDetection);
        EXPECT_NEAR(p.threshold, c.threshold, 1e-8) << what;
        EXPECT_NEAR(p.bestCheatRate, c.bestCheatRate, 1e-8) << what;
        EXPECT_NEAR(p.counted, c.counted, 1e-8) << what;
        EXPECT_NEAR(DetectionThreshold(e), p.threshold, 0) << what;
        EXPECT_NEAR(BestCheatRate(e, e.efficiency), p.bestCheatRate, 0) << what;
        ExpectHonestCheat(e, what);
        if (p.fakesQuantumTable) {
            const Prediction q = Predict(e, ExploreModel::kQuantum);
            EXPECT_NEAR(p.unlikeRate, q.unlikeRate, kExact) << what;
            for (int l = 0; l < 3; ++l) {
                for (int r = 0; r < 3; ++r) {
                    EXPECT_NEAR(p.pairProbability[l][r], q.pairProbability[l][r], kExact) << what;
                }
            }
        }
    }
}

TEST(Detection, IsAnHonestCheatAtEveryEfficiency) {
    for (const double eta :
         {1e-21, 1e-7, 0.01, 0.3, 0.5, 0.6, 2.0 / 3, 0.8, 5.0 / 6, 0.9, 0.99, 1.0}) {
        ExpectHonestCheat(WithEfficiency(eta), "default at " + std::to_string(eta));
    }
}

// The tie-breaking rule leaves one strategy, so a prediction is the same bit for bit
// however it is reached (the web page checks its own build against the tool's).
TEST(Detection, StrategyIsRepeatable) {
    const Experiment e = WithEfficiency(0.9);
    const Prediction a = Predict(e, ExploreModel::kDetection);
    const Prediction b = Predict(e, ExploreModel::kDetection);
    ASSERT_EQ(a.cheat, b.cheat);
    // Above the threshold the default experiment's least-rate cheat counts 38/45.
    EXPECT_NEAR(a.counted, 38.0 / 45, kExact);
}

TEST(Detection, ThresholdIsOneWhereTheSingletIsLocal) {
    Experiment e;
    e.angles = {0, 0, 180};
    EXPECT_NEAR(DetectionThreshold(e), 1, kExact);
    e.efficiency = 1;
    const Prediction p = Predict(e, ExploreModel::kDetection);
    EXPECT_TRUE(p.fakesQuantumTable);
    EXPECT_NEAR(p.counted, 1, kExact);
}

// Angles of any finite size: reduced before their differences are formed.
TEST(Detection, HugeAnglesGiveFiniteFigures) {
    Experiment e = WithEfficiency(0.9);
    const double huge = std::numeric_limits<double>::max();
    e.angles = {-huge, 0, huge};
    const Prediction p = Predict(e, ExploreModel::kDetection);
    EXPECT_TRUE(std::isfinite(p.threshold));
    EXPECT_TRUE(std::isfinite(p.bestCheatRate));
    EXPECT_TRUE(std::isfinite(p.unlikeRate));
    ExpectHonestCheat(e, "huge angles");
}

TEST(Detection, CurveRisesToFiveNinthsAndPassesTheThreshold) {
    // Tenths, and the threshold between 0.8 and 0.9; twelfths, one of them on it.
    EXPECT_EQ(BestCheatCurve(Experiment{}, 13).size(), 13u);
    const std::vector<CheatCurvePoint> curve = BestCheatCurve(Experiment{}, 11);
    ASSERT_EQ(curve.size(), 12u);
    bool sawThreshold = false;
    for (size_t i = 0; i < curve.size(); ++i) {
        EXPECT_NEAR(curve[i].bestCheatRate, LeastRate(curve[i].efficiency), kExact);
        if (i > 0) {
            EXPECT_GE(curve[i].efficiency, curve[i - 1].efficiency);
        }
        sawThreshold = sawThreshold || std::abs(curve[i].efficiency - 5.0 / 6) < kExact;
    }
    EXPECT_TRUE(sawThreshold);
    EXPECT_NEAR(curve.back().bestCheatRate, 5.0 / 9, kExact);
}

// The simulation samples the same strategy: within five standard errors of the
// prediction at 10^6 trials.
TEST(Detection, SimulationFollowsThePrediction) {
    for (const double eta : {0.6, 2.0 / 3, 0.8, 5.0 / 6, 0.9, 1.0}) {
        const Experiment e = WithEfficiency(eta);
        const Prediction p = Predict(e, ExploreModel::kDetection);
        const SimulationCounts c = Simulate(e, ExploreModel::kDetection, 1000000, 7, 2);
        const double n = static_cast<double>(c.trials);
        const double share = std::min(p.counted, 1.0);  // 1.0000000000000002 is 1
        EXPECT_NEAR(static_cast<double>(c.counted) / n, share,
                    5 * std::sqrt(share * (1 - share) / n) + 1e-9)
            << eta;
        uint64_t unlike = 0;
        for (const auto& row : c.pairUnlike) {
            for (const uint64_t k : row) {
                unlike += k;
            }
        }
        const double counted = static_cast<double>(c.counted);
        EXPECT_NEAR(static_cast<double>(unlike) / counted, p.unlikeRate,
                    5 * std::sqrt(p.unlikeRate * (1 - p.unlikeRate) / counted))
            << eta;
    }
}

}  // namespace
}  // namespace zavav
