#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace zavav {

// The class's Bell game. Two players who cannot talk each get a question and give an
// answer; the pair wins by a rule that no local pair wins more often than a bound.
// Questions count from 0; answers are 0 and 1, and a spin is ↑ when its answer is 0,
// as everywhere in explore/.
//
// - The two-setting game: questions 0 and 1, won when a ⊕ b = x·y (explore's ChshWins:
//   alike answers win except at questions (1, 1)).
// - The three-setting game, the main dialog's: questions 0, 1 and 2 (the dialog's
//   settings 1, 2 and 3), won with unlike spins at equal questions and alike spins at
//   different ones.
enum class GameKind { kTwoSetting, kThreeSetting };
inline constexpr int kGameKindCount = 2;
// The names the protocol and the records spell, in the order of the enum.
inline constexpr std::array<std::string_view, kGameKindCount> kGameKindNames = {"two-setting",
                                                                                "three-setting"};
std::string_view GameKindName(GameKind kind);
std::optional<GameKind> GameKindFromName(std::string_view name);

inline constexpr int kMaxQuestions = 3;
int QuestionCount(GameKind kind);

// Whether answers a, b (0 or 1) to questions x, y win the game; valid input assumed.
bool Wins(GameKind kind, int x, int y, int a, int b);

// The most a local pair wins with each question drawn uniformly and independently
// (any shared plan, any shared randomness): 3/4 and 7/9. Taken from explore/, which
// states them in its own terms.
double LocalBound(GameKind kind);

// What the singlet wins at explore's default directions (the explorer's CHSH angles;
// the dialog's three directions 120° apart): cos²(π/8) ≈ 0.854 and 5/6.
double QuantumRate(GameKind kind);

// The most any quantum pair can win in the three-setting game: 5/6 (see rules.cpp).
extern const double kThreeSettingQuantumMost;

// The singlet's chance of unlike answers at questions x (the pair's first player) and
// y (its second), from explore/. Each side alone is ↑ half the time at every question.
double QuantumUnlike(GameKind kind, int x, int y);

}  // namespace zavav
