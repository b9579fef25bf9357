#include "explore/chsh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace zavav {

const double kChshQuantumBound = 2 * std::numbers::sqrt2;

namespace {

// The chances weights give, each weight over their total.
template <size_t N>
std::array<double, N> ChshChances(const std::array<double, N>& weights, const char* what) {
    double total = 0;
    for (double w : weights) {
        if (!std::isfinite(w) || w < 0) {
            throw std::invalid_argument(std::string(what) + " must be finite and not negative");
        }
        total += w;
    }
    if (total <= 0) {
        throw std::invalid_argument(std::string(what) + " must not all be 0");
    }
    std::array<double, N> chances;
    for (size_t i = 0; i < N; ++i) {
        chances[i] = weights[i] / total;
    }
    return chances;
}

// P(unlike | a, b) of a deterministic strategy: 1 or 0.
double ChshStrategyUnlike(int strategy, int a, int b) {
    const std::array<int, 4> answers = ChshStrategyAnswers(strategy);
    return answers[a] != answers[2 + b] ? 1 : 0;
}

}  // namespace

std::array<int, 4> ChshStrategyAnswers(int strategy) {
    return {(strategy >> 3) & 1, (strategy >> 2) & 1, (strategy >> 1) & 1, strategy & 1};
}

ChshPrediction PredictChsh(const ChshExperiment& experiment, ChshModel model) {
    for (double angle : experiment.angles) {
        if (!std::isfinite(angle)) {
            throw std::invalid_argument("the angles must be finite");
        }
    }
    const auto left = ChshChances(experiment.leftWeights, "the left setting weights");
    const auto right = ChshChances(experiment.rightWeights, "the right setting weights");
    ChshPrediction p;
    if (model == ChshModel::kQuantum) {
        for (int a = 0; a < kChshSettingCount; ++a) {
            for (int b = 0; b < kChshSettingCount; ++b) {
                const double delta =
                    (experiment.angles[a] - experiment.angles[2 + b]) * std::numbers::pi / 180;
                const double half = std::cos(delta / 2);
                p.pairUnlike[a][b] = half * half;
            }
        }
        p.leftUp = 0.5;
        p.rightUp = 0.5;
    } else {
        const auto mix = ChshChances(experiment.strategyWeights, "the strategy weights");
        for (int n = 0; n < kChshStrategyCount; ++n) {
            const std::array<int, 4> answers = ChshStrategyAnswers(n);
            p.leftUp += mix[n] * (left[0] * (answers[0] == 0) + left[1] * (answers[1] == 0));
            p.rightUp += mix[n] * (right[0] * (answers[2] == 0) + right[1] * (answers[3] == 0));
            for (int a = 0; a < kChshSettingCount; ++a) {
                for (int b = 0; b < kChshSettingCount; ++b) {
                    p.pairUnlike[a][b] += mix[n] * ChshStrategyUnlike(n, a, b);
                }
            }
        }
    }
    for (int a = 0; a < kChshSettingCount; ++a) {
        for (int b = 0; b < kChshSettingCount; ++b) {
            const double unlike = p.pairUnlike[a][b];
            p.correlations[a][b] = 1 - 2 * unlike;
            p.winRate += left[a] * right[b] * (ChshWins(a, b, true) ? 1 - unlike : unlike);
        }
    }
    p.s = p.correlations[0][0] + p.correlations[0][1] + p.correlations[1][0] - p.correlations[1][1];
    // A local model is a mix of the deterministic strategies, so its best win rate is
    // the best of theirs.
    for (int n = 0; n < kChshStrategyCount; ++n) {
        double wins = 0;
        for (int a = 0; a < kChshSettingCount; ++a) {
            for (int b = 0; b < kChshSettingCount; ++b) {
                const bool alike = ChshStrategyUnlike(n, a, b) == 0;
                wins += left[a] * right[b] * (ChshWins(a, b, alike) ? 1 : 0);
            }
        }
        p.localWinBound = std::max(p.localWinBound, wins);
    }
    return p;
}

}  // namespace zavav
