#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/records.h"
#include "game/rules.h"
#include "language/ui_language.h"

namespace zavav {

// The dashboard's statistics of a class, made once for the page (and anything else
// that shows them): every figure and sentence display-ready, in the language asked
// for. Each kind of round (human, quantum, signalling) apart: never pooled.

// The certainty of the rounds still needed, the project's rule (TrialsNeeded).
inline constexpr double kNeededCertainty = 0.001;
// The histogram of the pairs' win rates: bins of 1/kRateBins from 0 to 1, the last
// one closed.
inline constexpr int kRateBins = 20;
// A pair "looks lucky" when a local pair would win at least as often with at most
// this chance.
inline constexpr double kLuckyChance = 0.05;

// The figures of a number of rounds: a kind of round, or one pair's rounds of a kind.
struct RateFigures {
    uint64_t rounds = 0;
    uint64_t wins = 0;
    double rate = 0;  // NaN without rounds
    double low = 0;   // Wilson's 95 % interval (NaN without rounds)
    double high = 0;
    // The chance that a local pair at the bound wins at least `wins` of `rounds` (the
    // one-sided binomial tail); NaN without rounds.
    double luck = 0;
    // The fewest rounds from which on every run at this rate would have a luck of at
    // most kNeededCertainty; none at or below the bound, or without rounds.
    std::optional<uint64_t> needed;
    uint64_t stillNeeded = 0;  // needed − rounds, at least 0

    std::string roundsText;    // "153"
    std::string winsText;      // "131"
    std::string rateText;      // "0.856"
    std::string intervalText;  // "0.792 ～ 0.903"
    std::string luckText;      // "2.4 × 10⁻⁴" (ChanceText)
    std::string neededText;  // "あと 120 回" / "120 more", "十分" / "enough", "なし" / "none"
};

struct PairRow {
    PairId pair = 0;
    PlayerId first = 0;  // the dashboard names them
    PlayerId second = 0;
    RateFigures figures;
    // The pair's own no-signalling table: each player's share of answer 1 (↓) at each
    // of its questions, by the partner's question; NaN where no round had them.
    std::array<std::array<std::array<double, kMaxQuestions>, kMaxQuestions>, 2> answerOne = {};
};

struct RateHistogram {
    std::array<uint32_t, kRateBins> pairs = {};     // pairs whose rate falls in each bin
    std::array<double, kRateBins> localCurve = {};  // pairs expected there if all were local
                                                    // at the bound, each with its own rounds
    double expectedLucky = 0;  // pairs expected to look lucky if all were local
    uint32_t lookLucky = 0;    // pairs that do
    std::string luckyLine;     // with many pairs, some look lucky by chance
};

// A chi-square test: the statistic, its degrees of freedom and the chance of at
// least this much under the hypothesis; NaN and 0 when there is nothing to test.
struct ChiSquareFigures {
    double statistic = 0;
    int degrees = 0;
    double chance = 0;
    std::string text;  // one sentence with the figures
};

struct KindView {
    RoundKind kind = RoundKind::kHuman;
    std::string title;  // "人間の組" / "Human pairs"
    RateFigures figures;
    std::string luckLine;        // the kind's luck in one sentence
    std::string neededLine;      // the rounds still needed in one sentence
    std::vector<PairRow> pairs;  // by pair id
    RateHistogram histogram;
    // How often each pair of questions came (x the first player's), and whether
    // that is as uniform as the draws should make it.
    std::array<std::array<uint64_t, kMaxQuestions>, kMaxQuestions> questionCounts = {};
    ChiSquareFigures balance;
    // Each side's share of answer 1 at each of its questions, by the partner's
    // question, over the kind's rounds (side 0 the pairs' first players); and the test
    // that it does not depend on the partner's question.
    std::array<std::array<std::array<double, kMaxQuestions>, kMaxQuestions>, 2> answerOne = {};
    ChiSquareFigures noSignalling;
    std::string noSignallingLimit;  // what the check cannot catch
};

struct ClassView {
    GameKind game = GameKind::kThreeSetting;
    int questions = 3;
    double bound = 0;                             // the local bound
    double quantum = 0;                           // the singlet's rate
    std::string boundText;                        // "7/9"
    std::string quantumText;                      // "5/6"
    std::array<KindView, kRoundKindCount> kinds;  // in the order of RoundKind
    uint64_t skipped = 0;                         // rounds of the other game, left out
};

// The view of the rounds of `game` among `rounds` (in any order; the others skipped).
ClassView MakeClassView(std::span<const FinishedRound> rounds, GameKind game, UiLanguage language);

}  // namespace zavav
