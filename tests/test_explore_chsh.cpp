#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "explore/chsh.h"
#include "explore/detection.h"
#include "explore/linear_programme.h"

namespace zavav {
namespace {

constexpr double kChshExact = 1e-12;

ChshExperiment StrategyAlone(int strategy) {
    ChshExperiment e;
    e.strategyWeights = {};
    e.strategyWeights[strategy] = 1;
    return e;
}

TEST(Chsh, TheSingletReachesTsirelsonsBoundAtTheDefaultAngles) {
    const ChshPrediction p = PredictChsh(ChshExperiment{}, ExploreModel::kQuantum);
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
        const ChshPrediction p = PredictChsh(StrategyAlone(n), ExploreModel::kSets);
        EXPECT_LE(std::abs(p.s), kChshLocalBound + kChshExact);
        EXPECT_LE(p.winRate, 0.75 + kChshExact);
        reach += std::abs(p.s - kChshLocalBound) < kChshExact;
    }
    EXPECT_EQ(reach, 8);
    // The default mix is those eight, alike.
    for (int n = 0; n < kChshStrategyCount; ++n) {
        const bool reaches = PredictChsh(StrategyAlone(n), ExploreModel::kSets).s > 1;
        EXPECT_EQ(ChshExperiment{}.strategyWeights[n], reaches ? 1 : 0) << n + 1;
    }
    EXPECT_NEAR(PredictChsh(ChshExperiment{}, ExploreModel::kSets).s, 2, kChshExact);
}

// Strategy n's answers are the bits of n − 1, most significant first, 0 being ↑.
TEST(Chsh, StrategiesAreNumberedByTheirAnswers) {
    EXPECT_EQ(ChshStrategyAnswers(0), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(ChshStrategyAnswers(1), (std::array<int, 4>{0, 0, 0, 1}));
    EXPECT_EQ(ChshStrategyAnswers(8), (std::array<int, 4>{1, 0, 0, 0}));
    const ChshPrediction all = PredictChsh(StrategyAlone(0), ExploreModel::kSets);
    EXPECT_DOUBLE_EQ(all.leftUp, 1);
    EXPECT_DOUBLE_EQ(all.rightUp, 1);
    EXPECT_DOUBLE_EQ(all.s, 2);  // always alike: E = 1 everywhere
}

// The best local win rate follows the settings' chances: a side that always picks
// setting 0 lets a local model win every trial.
TEST(Chsh, TheBestLocalWinRateFollowsTheSettingsChances) {
    ChshExperiment e = StrategyAlone(0);
    EXPECT_DOUBLE_EQ(PredictChsh(e, ExploreModel::kSets).localWinBound, 0.75);
    e.leftWeights = {1, 0};
    EXPECT_DOUBLE_EQ(PredictChsh(e, ExploreModel::kSets).localWinBound, 1);
    e.leftWeights = {3, 1};
    e.rightWeights = {1, 1};
    // Lose only at (1,1), chance 1/8, or elsewhere at a chance no smaller.
    EXPECT_DOUBLE_EQ(PredictChsh(e, ExploreModel::kSets).localWinBound, 7.0 / 8);
}

TEST(Chsh, BadWeightsAndAnglesAreRefused) {
    const auto refused = [](auto change) {
        ChshExperiment e;
        change(e);
        EXPECT_TRUE(RefuseChsh(e, ExploreModel::kSets) || RefuseChsh(e, ExploreModel::kDetection));
        EXPECT_THROW(
            {
                PredictChsh(e, ExploreModel::kSets);
                PredictChsh(e, ExploreModel::kDetection);
            },
            std::invalid_argument);
    };
    refused([](ChshExperiment& e) { e.leftWeights = {0, 0}; });
    refused([](ChshExperiment& e) { e.rightWeights = {-1, 2}; });
    refused([](ChshExperiment& e) { e.strategyWeights = {}; });
    refused([](ChshExperiment& e) { e.angles[2] = NAN; });
    refused([](ChshExperiment& e) { e.strategyWeights[3] = INFINITY; });
    refused([](ChshExperiment& e) { e.efficiency = 0; });
    refused([](ChshExperiment& e) { e.efficiency = 1.5; });
    refused([](ChshExperiment& e) { e.efficiency = NAN; });
    // The dialog's own model has three settings.
    EXPECT_EQ(RefuseChsh(ChshExperiment{}, ExploreModel::kDialog)->field, ExploreField::kModel);
    // Each model is refused only what it reads.
    ChshExperiment zeroStrategies;
    zeroStrategies.strategyWeights = {};
    zeroStrategies.efficiency = 0;
    EXPECT_FALSE(RefuseChsh(zeroStrategies, ExploreModel::kQuantum));
    EXPECT_EQ(RefuseChsh(zeroStrategies, ExploreModel::kSets)->field, ExploreField::kSetWeights);
    EXPECT_TRUE(RefuseChsh(zeroStrategies, ExploreModel::kSets)->allZero);
    EXPECT_EQ(RefuseChsh(zeroStrategies, ExploreModel::kDetection)->field,
              ExploreField::kEfficiency);
}

// The singlet's E(a, b) = −cos(θa − θb) at angles none of the code was written for; the
// signalling and source-aware models give the same table.
TEST(Chsh, CorrelationsFollowTheAnglesBetweenTheSettings) {
    const std::array<std::array<double, 4>, 4> cases = {{
        {0, 0, 0, 0},
        {13.7, -250, 400.25, 89.9},
        {-1e5, 33, 1e5 + 1, 181},
        {359.999, 0.001, 720, -720},
    }};
    for (const auto& angles : cases) {
        ChshExperiment e;
        e.angles = angles;
        e.leftWeights = {2, 7};
        for (ExploreModel model :
             {ExploreModel::kQuantum, ExploreModel::kSignalling, ExploreModel::kSourceAware}) {
            SCOPED_TRACE(testing::Message()
                         << angles[0] << ", " << angles[1] << ", " << angles[2] << ", " << angles[3]
                         << ", model " << static_cast<int>(model));
            const ChshPrediction p = PredictChsh(e, model);
            double s = 0;
            for (int a = 0; a < 2; ++a) {
                for (int b = 0; b < 2; ++b) {
                    const double expected =
                        -std::cos((angles[a] - angles[2 + b]) * std::numbers::pi / 180);
                    EXPECT_NEAR(p.correlations[a][b], expected, 1e-9);
                    s += a == 1 && b == 1 ? -expected : expected;
                }
            }
            EXPECT_NEAR(p.s, s, 1e-9);
            EXPECT_DOUBLE_EQ(p.counted, 1);
            EXPECT_DOUBLE_EQ(p.leftUp, 0.5);
        }
    }
}

const double kCosPiOver8Squared = std::pow(std::cos(std::numbers::pi / 8), 2);

// Counted trials only, losses free to depend on the pair: S ≤ 4/η′ − 2 with η′ ≥ (2η − 1)/η
// the chance the other side clicks too, so the singlet's table can be faked up to
// η = (2 + √2)/4, and above it the counted S is at most 2/(2η − 1).
TEST(ChshDetection, TheSolverFakesTheSingletUpToItsThreshold) {
    const double threshold = (2 + std::numbers::sqrt2) / 4;
    EXPECT_NEAR(ChshDetectionThreshold(ChshExperiment{}), threshold, 1e-9);

    ChshExperiment e;
    e.efficiency = threshold;
    const ChshCheat atThreshold = BestChshCheat(e);
    EXPECT_TRUE(atThreshold.fakesQuantumTable);
    EXPECT_NEAR(atThreshold.bestWinRate, kCosPiOver8Squared, 1e-9);

    for (const double eta : {0.3, 0.6, 0.8, 0.85}) {
        SCOPED_TRACE(eta);
        e.efficiency = eta;
        const ChshPrediction p = PredictChsh(e, ExploreModel::kDetection);
        EXPECT_TRUE(p.fakesQuantumTable);
        EXPECT_NEAR(p.s, kChshQuantumBound, 1e-9);
        EXPECT_NEAR(p.winRate, kCosPiOver8Squared, 1e-9);
        EXPECT_NEAR(p.leftUp, 0.5, 1e-12);
        EXPECT_GT(p.counted, 0);
        EXPECT_LE(p.counted, eta + 1e-12);
        // Each detector clicks with chance η at each setting.
        for (int k = 0; k < 2; ++k) {
            double left = 0;
            double right = 0;
            for (const ChshCheatPart& part : p.cheat) {
                left += part.left[k] != kNoClick ? part.weight : 0;
                right += part.right[k] != kNoClick ? part.weight : 0;
            }
            EXPECT_NEAR(left, eta, 1e-12);
            EXPECT_NEAR(right, eta, 1e-12);
        }
    }
    for (const double eta : {0.86, 0.9, 0.95, 1.0}) {
        SCOPED_TRACE(eta);
        e.efficiency = eta;
        const ChshPrediction p = PredictChsh(e, ExploreModel::kDetection);
        EXPECT_FALSE(p.fakesQuantumTable);
        const double bound = std::min(2 / (2 * eta - 1), kChshQuantumBound);
        EXPECT_NEAR(p.s, bound, 1e-9);
        EXPECT_NEAR(p.winRate, 0.5 + p.s / 8, 1e-9);
        EXPECT_LT(p.winRate, kCosPiOver8Squared);
    }
}

// Whether a local model reproduces every trial's outcome, no-clicks included, of the
// singlet seen by detectors that each miss on their own with chance 1 − η: an exact
// linear programme over the 81 deterministic pairs of answers.
bool LocalWithIndependentLosses(const ChshExperiment& e, double eta) {
    LinearProgramme p;
    p.variables = 81;
    p.rows.push_back(std::vector<double>(81, 1.0));
    p.rhs.push_back(1);
    const auto answer = [](int side, int setting) { return setting == 0 ? side % 3 : side / 3; };
    for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 2; ++b) {
            const double c = std::cos((e.angles[a] - e.angles[2 + b]) * std::numbers::pi / 180);
            for (int x = 0; x < 3; ++x) {
                for (int y = 0; y < 3; ++y) {
                    // Spins as the singlet's (correlation −cos Δ), each side ↑ half the time.
                    const double spins = x < 2 && y < 2 ? (1 - (x == y ? 1 : -1) * c) / 4 : 0;
                    double chance = 0;
                    if (x < 2 && y < 2) {
                        chance = eta * eta * spins;
                    } else if (x < 2 || y < 2) {
                        chance = eta * (1 - eta) / 2;
                    } else {
                        chance = (1 - eta) * (1 - eta);
                    }
                    std::vector<double> row(81, 0.0);
                    for (int j = 0; j < 81; ++j) {
                        row[j] = answer(j / 9, a) == x && answer(j % 9, b) == y;
                    }
                    p.rows.push_back(std::move(row));
                    p.rhs.push_back(chance);
                }
            }
        }
    }
    p.objectives.push_back(std::vector<double>(81, 0.0));
    return Solve(p).solved;
}

// No-clicks recorded, losses independent: the singlet breaks the Clauser–Horne
// inequality for η > 4/(2 + |S|), 2(√2 − 1) at the default angles, and the exact
// programme finds a local model just below it and none just above.
TEST(ChshDetection, IndependentLossesGiveTheClauserHorneThreshold) {
    EXPECT_NEAR(ChshIndependentLossThreshold(ChshExperiment{}), 2 * (std::numbers::sqrt2 - 1),
                1e-12);
    std::array<std::array<double, 4>, 3> cases = {{
        {0, 90, 225, 135},
        {0, 70, 200, 150},
        {10, 100, 40, 330},
    }};
    for (const auto& angles : cases) {
        ChshExperiment e;
        e.angles = angles;
        const double threshold = ChshIndependentLossThreshold(e);
        SCOPED_TRACE(threshold);
        ASSERT_TRUE(threshold < 1);
        EXPECT_TRUE(LocalWithIndependentLosses(e, threshold - 1e-4));
        EXPECT_FALSE(LocalWithIndependentLosses(e, threshold + 1e-3));
    }
    // A table that a local model gives at full efficiency has no threshold.
    ChshExperiment local;
    local.angles = {0, 0, 180, 180};
    EXPECT_TRUE(std::isnan(ChshIndependentLossThreshold(local)));
    EXPECT_TRUE(LocalWithIndependentLosses(local, 1));
}

// Only one pair of settings chosen: any local model fakes it at full efficiency.
TEST(ChshDetection, ALocalTableNeedsNoCheat) {
    ChshExperiment e;
    e.leftWeights = {1, 0};
    e.rightWeights = {0, 1};
    EXPECT_DOUBLE_EQ(ChshDetectionThreshold(e), 1);
    const ChshPrediction p = PredictChsh(e, ExploreModel::kDetection);
    EXPECT_TRUE(p.fakesQuantumTable);
    EXPECT_NEAR(p.counted, 1, 1e-12);
    EXPECT_NEAR(p.correlations[0][1], std::numbers::sqrt2 / 2, 1e-9);
}

// Counts for every model at 10^6 trials: each pair's unlike share and its share of the
// counted trials, and the share counted, within five standard errors of the prediction.
TEST(ChshSimulation, CountsAgreeWithThePrediction) {
    ChshExperiment e;
    e.angles = {10, 75, 200, 160};
    e.leftWeights = {1, 3};
    e.strategyWeights = {3, 0, 1, 0, 0, 2, 0, 0, 0, 0, 5, 0, 1, 0, 0, 4};
    e.efficiency = 0.8;
    for (ExploreModel model :
         {ExploreModel::kQuantum, ExploreModel::kSets, ExploreModel::kSignalling,
          ExploreModel::kSourceAware, ExploreModel::kDetection}) {
        for (const double eta : {0.8, 0.93}) {
            if (model != ExploreModel::kDetection && eta != 0.8) {
                continue;
            }
            e.efficiency = eta;
            SCOPED_TRACE(testing::Message()
                         << "model " << static_cast<int>(model) << ", η " << eta);
            const uint64_t n = 1000000;
            const ChshPrediction p = PredictChsh(e, model);
            const ChshCounts c = SimulateChsh(e, model, n, 20261216);
            EXPECT_EQ(c.trials, n);
            const auto within = [](uint64_t k, uint64_t of, double chance) {
                const double se = std::sqrt(chance * (1 - chance) / static_cast<double>(of));
                EXPECT_NEAR(static_cast<double>(k) / static_cast<double>(of), chance,
                            5 * se + 1e-12);
            };
            within(c.counted, n, p.counted);
            uint64_t leftUp = 0;
            for (int a = 0; a < 2; ++a) {
                for (int b = 0; b < 2; ++b) {
                    within(c.pairTrials[a][b], c.counted, p.leftSettings[a] * p.rightSettings[b]);
                    within(c.pairUnlike[a][b], c.pairTrials[a][b], p.pairUnlike[a][b]);
                    leftUp += c.leftUp[a][b];
                }
            }
            within(leftUp, c.counted, p.leftUp);
        }
    }
}

// A seed gives the same counts on any number of threads; these counts are pinned, so
// that every platform (the page's WebAssembly too) must draw them.
TEST(ChshSimulation, ASeedGivesTheSameCountsEverywhere) {
    ChshExperiment e;
    e.efficiency = 0.9;
    for (ExploreModel model : {ExploreModel::kQuantum, ExploreModel::kSets,
                               ExploreModel::kSourceAware, ExploreModel::kDetection}) {
        SCOPED_TRACE(static_cast<int>(model));
        const ChshCounts one = SimulateChsh(e, model, 100003, 42, 1);
        EXPECT_EQ(SimulateChsh(e, model, 100003, 42, 3), one);
        EXPECT_NE(SimulateChsh(e, model, 100003, 43, 1), one);
    }
    // Signalling is drawn as the singlet is: no count can tell them apart.
    EXPECT_EQ(SimulateChsh(e, ExploreModel::kSignalling, 5000, 7, 1),
              SimulateChsh(e, ExploreModel::kQuantum, 5000, 7, 1));
    const ChshCounts pinned = SimulateChsh(ChshExperiment{}, ExploreModel::kQuantum, 1000, 1, 1);
    EXPECT_EQ(pinned.pairTrials, (ChshTable<uint64_t>{{{269, 236}, {241, 254}}}));
    EXPECT_EQ(pinned.pairUnlike, (ChshTable<uint64_t>{{{49, 29}, {37, 215}}}));
}

TEST(ChshSimulation, BadRequestsAreRefused) {
    EXPECT_THROW(SimulateChsh(ChshExperiment{}, ExploreModel::kQuantum, 0, 1),
                 std::invalid_argument);
    EXPECT_THROW(SimulateChsh(ChshExperiment{}, ExploreModel::kDialog, 10, 1),
                 std::invalid_argument);
    EXPECT_THROW(SimulateChsh(ChshExperiment{}, ExploreModel::kQuantum, 10, 1, 1025),
                 std::invalid_argument);
}

// E = (like − unlike)/n per pair, wins alike at three pairs and unlike at (1,1).
TEST(ChshEstimate, CountsGiveCorrelationsSAndWins) {
    const ChshEstimate e = EstimateChsh({{{10, 10}, {10, 20}}}, {{{1, 2}, {3, 16}}});
    EXPECT_DOUBLE_EQ(e.correlations[0][0], 0.8);
    EXPECT_DOUBLE_EQ(e.correlations[0][1], 0.6);
    EXPECT_DOUBLE_EQ(e.correlations[1][0], 0.4);
    EXPECT_DOUBLE_EQ(e.correlations[1][1], -0.6);
    EXPECT_NEAR(e.s, 2.4, 1e-12);
    EXPECT_NEAR(e.sError, std::sqrt(0.36 / 10 + 0.64 / 10 + 0.84 / 10 + 0.64 / 20), 1e-12);
    EXPECT_EQ(e.trials, 50u);
    EXPECT_EQ(e.wins, 9u + 8 + 7 + 16);
    EXPECT_TRUE(std::isnan(EstimateChsh({{{0, 1}, {1, 1}}}, {}).s));
}

// The scan's family: S = 3 cos θ − cos 3θ, 2√2 at 45° (the default angles).
TEST(ChshScan, TheFamilyReachesTsirelsonsBoundAt45Degrees) {
    EXPECT_EQ(ChshAnglesOfTheta(45), ChshExperiment{}.angles);
    const std::vector<ChshScanPoint> points = ScanChsh(ChshExperiment{}, 0, 180, 0.5, 1);
    ASSERT_EQ(points.size(), 361u);
    const ChshScanPoint* best = &points[0];
    for (const ChshScanPoint& point : points) {
        const double t = point.theta * std::numbers::pi / 180;
        EXPECT_NEAR(point.s, 3 * std::cos(t) - std::cos(3 * t), 1e-9) << point.theta;
        EXPECT_NEAR(point.winRate, 0.5 + point.s / 8, 1e-12);
        best = point.s > best->s ? &point : best;
    }
    EXPECT_EQ(best->theta, 45);
    EXPECT_NEAR(best->s, kChshQuantumBound, 1e-12);
    EXPECT_NEAR(points[0].s, 2, 1e-12);
    EXPECT_NEAR(points[270].s, -kChshQuantumBound, 1e-12);  // 135°
    EXPECT_EQ(points[3].theta, 1.5);
    EXPECT_THROW(ScanChsh(ChshExperiment{}, 10, 0, 1, 0), std::invalid_argument);
    ChshExperiment zero;
    zero.rightWeights = {0, 0};
    EXPECT_TRUE(CheckChshScan(zero, 0, 10, 1));
}

double LuckMean(const ChshLuck& luck) {
    double sum = 0;
    uint64_t n = 0;
    for (size_t k = 0; k < luck.bins.size(); ++k) {
        sum += static_cast<double>(luck.bins[k]) *
               (kLuckLowestS + (static_cast<double>(k) + 0.5) * luck.binWidth);
        n += luck.bins[k];
    }
    return sum / static_cast<double>(n);
}

// Runs of the eight strategies at S = 2 scatter around 2, the singlet's around 2√2; a
// seed gives the same histogram on any number of threads.
TEST(ChshLuck, RunsScatterAroundTheModelsS) {
    ChshLuckRequest request;
    request.runs = 20000;
    request.binWidth = 0.01;
    request.seed = 5;
    request.threads = 1;
    ChshLuck local;
    ASSERT_EQ(SimulateChshLuck(request, local), SimulationStatus::kDone);
    EXPECT_EQ(local.runs, 20000u);
    EXPECT_EQ(local.undefined, 0u);
    uint64_t binned = 0;
    for (const uint64_t n : local.bins) {
        binned += n;
    }
    EXPECT_EQ(binned, local.runs);
    // S's spread from 245 trials is about 0.2; the mean of 20000 runs is within 0.01.
    EXPECT_NEAR(LuckMean(local), 2, 0.01);
    EXPECT_GT(local.atLeastMark, 0u);
    EXPECT_LT(local.atLeastMark, local.runs / 5);

    request.threads = 3;
    ChshLuck again;
    SimulateChshLuck(request, again);
    EXPECT_EQ(again, local);

    request.model = ExploreModel::kQuantum;
    ChshLuck quantum;
    SimulateChshLuck(request, quantum);
    EXPECT_NEAR(LuckMean(quantum), kChshQuantumBound, 0.01);
    EXPECT_GT(quantum.atLeastMark, quantum.runs / 2);

    // Runs done in parts add up to the same histogram.
    request.model = ExploreModel::kSets;
    ChshLuckRequest first = request;
    first.runs = 7000;
    ChshLuckRequest rest = request;
    rest.firstRun = 7000;
    rest.runs = request.runs - 7000;
    ChshLuck a;
    ChshLuck b;
    SimulateChshLuck(first, a);
    SimulateChshLuck(rest, b);
    for (size_t k = 0; k < a.bins.size(); ++k) {
        a.bins[k] += b.bins[k];
    }
    a.runs += b.runs;
    a.atLeastMark += b.atLeastMark;
    a.undefined += b.undefined;
    EXPECT_EQ(a, local);

    // One trial a run never sees all four pairs.
    request.trialsPerRun = 1;
    SimulateChshLuck(request, quantum);
    EXPECT_EQ(quantum.undefined, quantum.runs);
}

// Luck's two local models at Delft's 245 trials and S = 16036094/6619647 ≈ 2.4225. Over
// 10^6 runs the eight strategies drawn afresh give a mean S of 2.0002 and reach Delft's
// S in 2.68 % of runs; the model with memory a mean of 2.1694 (spread 0.14 a run) and
// 4.97 %. Both win 183.75 trials on average with the binomial variance 45.94, and 196 or
// more in 3.9 % of runs, P(X ≥ 196 | 245, 3/4) = 0.0391: the bound holds for the wins,
// not for S. 20000 runs put the means within 0.002 (S) and 0.05 (wins), the shares within
// 0.0015 and the wins' variance within 0.5 (one standard error); the tolerances are about
// five of them.
TEST(ChshLuck, MemoryDriftsSButNotTheWins) {
    struct Case {
        bool memory;
        double meanS;
        double shareAtLeastDelft;
    };
    for (const Case c : {Case{false, 2.0, 0.027}, Case{true, 2.17, 0.05}}) {
        SCOPED_TRACE(c.memory);
        ChshLuckRequest request;
        request.memory = c.memory;
        request.runs = 20000;
        request.seed = 11;
        request.mark = 16036094.0 / 6619647.0;
        const std::vector<ChshEstimate> runs = LuckRunEstimates(request);
        ASSERT_EQ(runs.size(), request.runs);
        double sumS = 0;
        double sumWins = 0;
        double sumWinsSquared = 0;
        uint64_t atLeastDelft = 0;
        uint64_t atLeast196Wins = 0;
        for (const ChshEstimate& run : runs) {
            sumS += run.s;
            atLeastDelft += run.s >= request.mark ? 1 : 0;
            const auto wins = static_cast<double>(run.wins);
            sumWins += wins;
            sumWinsSquared += wins * wins;
            atLeast196Wins += run.wins >= 196 ? 1 : 0;
        }
        const auto n = static_cast<double>(runs.size());
        EXPECT_NEAR(sumS / n, c.meanS, 0.01);
        EXPECT_NEAR(static_cast<double>(atLeastDelft) / n, c.shareAtLeastDelft, 0.008);
        const double meanWins = sumWins / n;
        EXPECT_NEAR(meanWins, 245 * 0.75, 0.25);
        EXPECT_NEAR(sumWinsSquared / n - meanWins * meanWins, 245 * 0.75 * 0.25, 2.5);
        EXPECT_NEAR(static_cast<double>(atLeast196Wins) / n, 0.0391, 0.007);

        // The histogram takes the same runs.
        request.binWidth = 0.01;
        ChshLuck luck;
        ASSERT_EQ(SimulateChshLuck(request, luck), SimulationStatus::kDone);
        EXPECT_EQ(luck.atLeastMark, atLeastDelft);
    }
}

// The model with memory, trial by trial: the pair with the most trials so far is the one
// lost, the first of them on a tie. With settings only (0,0), the first trial loses at
// (0,0) (all four tied at 0) and every later one too: E(0,0) = −1.
TEST(ChshLuck, MemoryGivesUpThePairWithTheMostTrials) {
    ChshLuckRequest request;
    request.memory = true;
    request.runs = 3;
    request.trialsPerRun = 10;
    request.experiment.leftWeights = {1, 0};
    request.experiment.rightWeights = {1, 0};
    for (const ChshEstimate& run : LuckRunEstimates(request)) {
        EXPECT_EQ(run.wins, 0u);
        EXPECT_EQ(run.correlations[0][0], -1);
    }
    // With (0,1) only, the first trial gives up (0,0), the first of four tied pairs, and
    // wins; from then on (0,1) is ahead and lost: E(0,1) = (1 − 9)/10.
    request.experiment.leftWeights = {1, 0};
    request.experiment.rightWeights = {0, 1};
    for (const ChshEstimate& run : LuckRunEstimates(request)) {
        EXPECT_EQ(run.wins, 1u);
        EXPECT_DOUBLE_EQ(run.correlations[0][1], -0.8);
    }
}

TEST(ChshLuck, BadRequestsAreRefused) {
    const auto refused = [](auto change) {
        ChshLuckRequest request;
        change(request);
        EXPECT_TRUE(CheckChshLuck(request));
        ChshLuck luck;
        EXPECT_THROW(SimulateChshLuck(request, luck), std::invalid_argument);
    };
    refused([](ChshLuckRequest& r) { r.runs = 0; });
    refused([](ChshLuckRequest& r) { r.runs = kMaxLuckRuns + 1; });
    refused([](ChshLuckRequest& r) { r.trialsPerRun = 0; });
    refused([](ChshLuckRequest& r) {
        r.runs = 1000000;
        r.trialsPerRun = 1001;
    });
    refused([](ChshLuckRequest& r) { r.binWidth = 0; });
    refused([](ChshLuckRequest& r) { r.binWidth = 1e-5; });
    refused([](ChshLuckRequest& r) { r.binWidth = NAN; });
    refused([](ChshLuckRequest& r) { r.mark = INFINITY; });
    refused([](ChshLuckRequest& r) { r.model = ExploreModel::kDialog; });
    ChshLuckRequest most;
    most.runs = 1000000;
    most.trialsPerRun = 1000;
    EXPECT_FALSE(CheckChshLuck(most));
}

}  // namespace
}  // namespace zavav
