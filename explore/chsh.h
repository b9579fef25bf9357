#pragma once

#include <array>

namespace zavav {

// The two-setting experiment of the loophole-free tests: each side picks setting 0 or
// 1, spins are ±1 (↑ = +1), and E(a, b) = P(like) − P(unlike). The CHSH sum
// S = E(0,0) + E(0,1) + E(1,0) − E(1,1) is at most 2 in size for any local model and
// reaches 2√2 for the singlet (Tsirelson's bound). Settings count from 0 here, as
// everywhere in explore/.

inline constexpr int kChshSettingCount = 2;
inline constexpr int kChshStrategyCount = 16;

template <typename T>
using ChshTable = std::array<std::array<T, kChshSettingCount>, kChshSettingCount>;

struct ChshExperiment {
    // A0, A1, B0, B1 in degrees: at these the singlet gives S = +2√2.
    std::array<double, 4> angles = {0, 90, 225, 135};
    std::array<double, kChshSettingCount> leftWeights = {1, 1};
    std::array<double, kChshSettingCount> rightWeights = {1, 1};
    // Local deterministic strategy n (1 to 16) answers, as the four bits of n − 1,
    // most significant first: left at 0, left at 1, right at 0, right at 1; 0 is ↑.
    std::array<double, kChshStrategyCount> strategyWeights = {};
};

enum class ChshModel { kQuantum, kSets };

struct ChshPrediction {
    ChshTable<double> correlations = {};  // E(a, b)
    double s = 0;
    ChshTable<double> pairUnlike = {};  // P(unlike | a, b)
    double leftUp = 0;                  // P(left ↑), over the settings' chances
    double rightUp = 0;
    double winRate = 0;        // the CHSH game, over the settings' chances
    double localWinBound = 0;  // the best any local model wins with these chances
};

inline constexpr double kChshLocalBound = 2;
extern const double kChshQuantumBound;  // 2√2

// A strategy's answers (0 ↑, 1 ↓) for `strategy` 0 to 15: left at 0, 1, right at 0, 1.
std::array<int, 4> ChshStrategyAnswers(int strategy);

// Whether the game is won at settings (a, b) with outcomes alike (true) or unlike:
// alike wins at (0,0), (0,1) and (1,0); unlike wins at (1,1).
constexpr bool ChshWins(int a, int b, bool alike) {
    return alike != (a == 1 && b == 1);
}

// Throws std::invalid_argument for weights that are negative, not finite or all 0 on
// a side (or, for kSets, over the strategies), and for angles that are not finite.
ChshPrediction PredictChsh(const ChshExperiment& experiment, ChshModel model);

}  // namespace zavav
