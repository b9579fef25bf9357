#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "explore/chsh.h"
#include "explore/predict.h"
#include "explore/random.h"
#include "game/rules.h"
#include "stats/binomial.h"

namespace zavav {
namespace {

// The win rate of one deterministic pair of answer functions (bit q of `left` is the
// first player's answer to question q), every pair of questions alike.
double DeterministicWinRate(GameKind kind, int left, int right) {
    const int n = QuestionCount(kind);
    int wins = 0;
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            wins += Wins(kind, x, y, (left >> x) & 1, (right >> y) & 1);
        }
    }
    return double(wins) / (n * n);
}

// Any local pair (a shared plan, shared randomness) is a mixture of deterministic
// pairs, so its best is the best of these: 16 pairs for two questions, 64 for three.
TEST(GameRules, LocalBoundsAreTheBestDeterministicPair) {
    for (const GameKind kind : {GameKind::kTwoSetting, GameKind::kThreeSetting}) {
        const int functions = 1 << QuestionCount(kind);
        double best = 0;
        for (int l = 0; l < functions; ++l) {
            for (int r = 0; r < functions; ++r) {
                best = std::max(best, DeterministicWinRate(kind, l, r));
            }
        }
        EXPECT_NEAR(LocalBound(kind), best, 1e-12) << GameKindName(kind);
    }
    EXPECT_NEAR(LocalBound(GameKind::kTwoSetting), 3.0 / 4, 1e-12);
    EXPECT_NEAR(LocalBound(GameKind::kThreeSetting), 7.0 / 9, 1e-12);
}

TEST(GameRules, TheRulesAsWordsSayThem) {
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 2; ++y) {
            for (int a = 0; a < 2; ++a) {
                for (int b = 0; b < 2; ++b) {
                    EXPECT_EQ(Wins(GameKind::kTwoSetting, x, y, a, b), (a ^ b) == (x & y));
                }
            }
        }
    }
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            for (int a = 0; a < 2; ++a) {
                for (int b = 0; b < 2; ++b) {
                    // Unlike spins at equal settings, alike at different ones.
                    EXPECT_EQ(Wins(GameKind::kThreeSetting, x, y, a, b), x == y ? a != b : a == b);
                }
            }
        }
    }
}

TEST(GameRules, QuantumRatesAreTheExplorersSinglet) {
    EXPECT_NEAR(QuantumRate(GameKind::kTwoSetting), std::pow(std::cos(std::numbers::pi / 8), 2),
                1e-12);
    EXPECT_NEAR(QuantumRate(GameKind::kThreeSetting), 5.0 / 6, 1e-12);
    EXPECT_NEAR(kThreeSettingQuantumMost, 5.0 / 6, 1e-15);
    // The explorer's own figures at its defaults.
    const ChshPrediction chsh = PredictChsh(ChshExperiment{}, ExploreModel::kQuantum);
    EXPECT_NEAR(QuantumRate(GameKind::kTwoSetting), chsh.winRate, 1e-12);
    EXPECT_NEAR(chsh.s, 2 * std::numbers::sqrt2, 1e-12);
    const Prediction dialog = Predict(Experiment{}, ExploreModel::kQuantum);
    EXPECT_NEAR(dialog.unlikeRate, 0.5, 1e-12);
    // The win rate from the conditional chances, each pair of questions alike.
    for (const GameKind kind : {GameKind::kTwoSetting, GameKind::kThreeSetting}) {
        const int n = QuestionCount(kind);
        double sum = 0;
        for (int x = 0; x < n; ++x) {
            for (int y = 0; y < n; ++y) {
                const double unlike = QuantumUnlike(kind, x, y);
                sum += Wins(kind, x, y, 0, 1) ? unlike : 1 - unlike;
            }
        }
        EXPECT_NEAR(sum / (n * n), QuantumRate(kind), 1e-12) << GameKindName(kind);
    }
}

// The bound's argument in numbers: M = J − 2I has norm 2; three unit vectors 120° apart
// with v = −u reach Σ M_xy u_x·v_y = 6; and no unit vectors (here in three dimensions,
// drawn at random) exceed it, so no quantum pair passes 1/2 + 6/18 = 5/6.
TEST(GameRules, NoQuantumPairPassesFiveSixths) {
    using Vector = std::array<double, 3>;
    const auto dot = [](const Vector& a, const Vector& b) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    };
    const auto sum = [&](const std::array<Vector, 3>& u, const std::array<Vector, 3>& v) {
        double s = 0;
        for (int x = 0; x < 3; ++x) {
            for (int y = 0; y < 3; ++y) {
                s += (x == y ? -1 : 1) * dot(u[x], v[y]);
            }
        }
        return s;
    };
    // M's eigenvalues: 1 on (1,1,1), −2 on (1,−1,0) and (1,1,−2).
    const std::array<Vector, 3> eigen = {Vector{1, 1, 1}, Vector{1, -1, 0}, Vector{1, 1, -2}};
    const std::array<double, 3> values = {1, -2, -2};
    for (int e = 0; e < 3; ++e) {
        for (int x = 0; x < 3; ++x) {
            double mv = 0;
            for (int y = 0; y < 3; ++y) {
                mv += (x == y ? -1 : 1) * eigen[e][y];
            }
            EXPECT_NEAR(mv, values[e] * eigen[e][x], 1e-15);
        }
    }
    std::array<Vector, 3> u;
    std::array<Vector, 3> v;
    for (int x = 0; x < 3; ++x) {
        const double angle = x * 2 * std::numbers::pi / 3;
        u[x] = {std::cos(angle), std::sin(angle), 0};
        v[x] = {-u[x][0], -u[x][1], 0};
    }
    EXPECT_NEAR(sum(u, v), 6, 1e-12);
    EXPECT_NEAR(0.5 + sum(u, v) / 18, kThreeSettingQuantumMost, 1e-12);

    Xoshiro256StarStar random = Xoshiro256StarStar::FromSeed(7);
    const auto unit = [&] {
        Vector w;
        for (double& c : w) {
            c = double(random.Next() >> 11) * 0x1.0p-53 - 0.5;
        }
        const double norm = std::sqrt(dot(w, w));
        for (double& c : w) {
            c /= norm;
        }
        return w;
    };
    double most = -10;
    for (int i = 0; i < 20000; ++i) {
        for (int x = 0; x < 3; ++x) {
            u[x] = unit();
            v[x] = unit();
        }
        most = std::max(most, sum(u, v));
    }
    EXPECT_LE(most, 6 + 1e-12);
    EXPECT_GT(most, 4);  // the draws do come near it
}

// The rounds a class needs at the quantum rate, by the project's rule.
TEST(GameRules, RoundsNeededAtTheQuantumRates) {
    EXPECT_EQ(TrialsNeeded(TailSide::kUpper, LocalBound(GameKind::kTwoSetting),
                           QuantumRate(GameKind::kTwoSetting), 0.001),
              153u);
    EXPECT_EQ(TrialsNeeded(TailSide::kUpper, LocalBound(GameKind::kThreeSetting),
                           QuantumRate(GameKind::kThreeSetting), 0.001),
              523u);
}

TEST(GameRules, NamesReadBack) {
    for (const GameKind kind : {GameKind::kTwoSetting, GameKind::kThreeSetting}) {
        EXPECT_EQ(GameKindFromName(GameKindName(kind)), kind);
    }
    EXPECT_FALSE(GameKindFromName("chsh"));
}

}  // namespace
}  // namespace zavav
