#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "explore/chsh.h"

namespace zavav {
namespace {

constexpr double kChshExact = 1e-12;

ChshExperiment StrategyAlone(int strategy) {
    ChshExperiment e;
    e.strategyWeights[strategy] = 1;
    return e;
}

TEST(Chsh, TheSingletReachesTsirelsonsBoundAtTheDefaultAngles) {
    const ChshPrediction p = PredictChsh(ChshExperiment{}, ChshModel::kQuantum);
    const double r = std::numbers::sqrt2 / 2;
    // E = −cos(θa − θb): A0 − B0 = −225°, A0 − B1 = −135°, A1 − B0 = −135°, A1 − B1 = −45°.
    EXPECT_NEAR(p.correlations[0][0], r, kChshExact);
    EXPECT_NEAR(p.correlations[0][1], r, kChshExact);
    EXPECT_NEAR(p.correlations[1][0], r, kChshExact);
    EXPECT_NEAR(p.correlations[1][1], -r, kChshExact);
    EXPECT_NEAR(p.s, kChshQuantumBound, kChshExact);
    EXPECT_NEAR(p.winRate, std::pow(std::cos(std::numbers::pi / 8), 2), kChshExact);
    EXPECT_DOUBLE_EQ(p.localWinBound, 0.75);
    EXPECT_DOUBLE_EQ(p.leftUp, 0.5);
}

// Every deterministic strategy has S = ±2 (S = a0(b0 + b1) + a1(b0 − b1), one bracket
// ±2 and the other 0): half of them reach +2, and none wins more than 3 in 4.
TEST(Chsh, EveryLocalStrategyStaysWithinTheBoundAndEightReachIt) {
    int reach = 0;
    for (int n = 0; n < kChshStrategyCount; ++n) {
        SCOPED_TRACE(n + 1);
        const ChshPrediction p = PredictChsh(StrategyAlone(n), ChshModel::kSets);
        EXPECT_LE(std::abs(p.s), kChshLocalBound + kChshExact);
        EXPECT_LE(p.winRate, 0.75 + kChshExact);
        reach += std::abs(p.s - kChshLocalBound) < kChshExact;
    }
    EXPECT_EQ(reach, 8);
}

// Strategy n's answers are the bits of n − 1, most significant first, 0 being ↑.
TEST(Chsh, StrategiesAreNumberedByTheirAnswers) {
    EXPECT_EQ(ChshStrategyAnswers(0), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(ChshStrategyAnswers(1), (std::array<int, 4>{0, 0, 0, 1}));
    EXPECT_EQ(ChshStrategyAnswers(8), (std::array<int, 4>{1, 0, 0, 0}));
    const ChshPrediction all = PredictChsh(StrategyAlone(0), ChshModel::kSets);
    EXPECT_DOUBLE_EQ(all.leftUp, 1);
    EXPECT_DOUBLE_EQ(all.rightUp, 1);
    EXPECT_DOUBLE_EQ(all.s, 2);  // always alike: E = 1 everywhere
}

// The best local win rate follows the settings' chances: a side that always picks
// setting 0 lets a local model win every trial.
TEST(Chsh, TheBestLocalWinRateFollowsTheSettingsChances) {
    ChshExperiment e;
    e.strategyWeights[0] = 1;
    EXPECT_DOUBLE_EQ(PredictChsh(e, ChshModel::kSets).localWinBound, 0.75);
    e.leftWeights = {1, 0};
    EXPECT_DOUBLE_EQ(PredictChsh(e, ChshModel::kSets).localWinBound, 1);
    e.leftWeights = {3, 1};
    e.rightWeights = {1, 1};
    // Lose only at (1,1), chance 1/8, or elsewhere at a chance no smaller.
    EXPECT_DOUBLE_EQ(PredictChsh(e, ChshModel::kSets).localWinBound, 7.0 / 8);
}

TEST(Chsh, BadWeightsAndAnglesAreRefused) {
    const auto refused = [](auto change) {
        ChshExperiment e;
        e.strategyWeights[0] = 1;
        change(e);
        EXPECT_THROW(PredictChsh(e, ChshModel::kSets), std::invalid_argument);
    };
    refused([](ChshExperiment& e) { e.leftWeights = {0, 0}; });
    refused([](ChshExperiment& e) { e.rightWeights = {-1, 2}; });
    refused([](ChshExperiment& e) { e.strategyWeights = {}; });
    refused([](ChshExperiment& e) { e.angles[2] = NAN; });
}

}  // namespace
}  // namespace zavav
