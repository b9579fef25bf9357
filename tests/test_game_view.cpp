#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/class_view.h"
#include "stats/binomial.h"

namespace zavav {
namespace {

// Rounds of one pair of a kind: `wins` won of `rounds`, the questions going round every
// pair in turn, the answers chosen to win or lose.
void AddPair(std::vector<FinishedRound>& rounds, GameKind game, RoundKind kind, PairId pair,
             int count, int wins) {
    const int n = QuestionCount(game);
    for (int i = 0; i < count; ++i) {
        FinishedRound r;
        r.round = rounds.size() + 1;
        r.game = 1;
        r.gameKind = game;
        r.pair = pair;
        r.kind = kind;
        r.first = 2 * pair - 1;
        r.second = 2 * pair;
        r.x = i % n;
        r.y = (i / n) % n;
        r.a = i % 2;
        r.win = i < wins;
        r.b = Wins(game, r.x, r.y, r.a, 0) == r.win ? 0 : 1;
        rounds.push_back(r);
    }
}

// The one-sided tail summed term by term, each from its coefficient.
double DirectUpperTail(int n, int k, double p) {
    double sum = 0;
    for (int i = k; i <= n; ++i) {
        sum += std::exp(std::lgamma(n + 1.0) - std::lgamma(i + 1.0) - std::lgamma(n - i + 1.0) +
                        i * std::log(p) + (n - i) * std::log1p(-p));
    }
    return sum;
}

TEST(GameView, FiguresOfEachKindApart) {
    std::vector<FinishedRound> rounds;
    AddPair(rounds, GameKind::kThreeSetting, RoundKind::kHuman, 1, 20, 17);
    AddPair(rounds, GameKind::kThreeSetting, RoundKind::kQuantum, 2, 10, 5);
    AddPair(rounds, GameKind::kTwoSetting, RoundKind::kHuman, 3, 8, 8);  // another game
    const ClassView view = MakeClassView(rounds, GameKind::kThreeSetting, UiLanguage::kEnglish);
    EXPECT_EQ(view.skipped, 8u);
    EXPECT_EQ(view.boundText, "7/9");
    EXPECT_EQ(view.quantumText, "5/6");
    const KindView& human = view.kinds[0];
    EXPECT_EQ(human.title, "Human pairs");
    EXPECT_EQ(human.figures.rounds, 20u);
    EXPECT_EQ(human.figures.wins, 17u);
    EXPECT_EQ(human.figures.rateText, "0.850");
    EXPECT_NEAR(human.figures.luck, DirectUpperTail(20, 17, 7.0 / 9), 1e-12);
    EXPECT_EQ(human.pairs.size(), 1u);
    EXPECT_EQ(view.kinds[1].figures.rounds, 10u);  // never pooled with the human pairs
    EXPECT_EQ(view.kinds[1].figures.neededText, "none");
    EXPECT_EQ(view.kinds[2].figures.rounds, 0u);
    EXPECT_EQ(view.kinds[2].luckLine, "No round has finished yet.");
    EXPECT_TRUE(std::isnan(view.kinds[2].figures.rate));
}

// The rounds still needed, by the rule behind 706: at 0.8 against 3/4, every run of 706
// or more has a chance of at most 0.001.
TEST(GameView, RoundsStillNeeded) {
    std::vector<FinishedRound> rounds;
    AddPair(rounds, GameKind::kTwoSetting, RoundKind::kHuman, 1, 10, 8);
    AddPair(rounds, GameKind::kTwoSetting, RoundKind::kQuantum, 2, 1000, 800);
    AddPair(rounds, GameKind::kTwoSetting, RoundKind::kSignalling, 3, 12, 9);
    for (const UiLanguage language : {UiLanguage::kJapanese, UiLanguage::kEnglish}) {
        const ClassView view = MakeClassView(rounds, GameKind::kTwoSetting, language);
        EXPECT_EQ(view.kinds[0].figures.needed, 706u);
        EXPECT_EQ(view.kinds[0].figures.stillNeeded, 696u);
        EXPECT_EQ(view.kinds[1].figures.stillNeeded, 0u);
        EXPECT_FALSE(view.kinds[2].figures.needed);  // 0.75: at the bound
        const bool english = language == UiLanguage::kEnglish;
        EXPECT_EQ(view.kinds[0].figures.neededText, english ? "696 more rounds" : "あと 696 回");
        EXPECT_EQ(view.kinds[1].figures.neededText, english ? "enough" : "十分");
        EXPECT_EQ(view.kinds[2].figures.neededText, english ? "none" : "なし");
        EXPECT_EQ(view.kinds[2].neededLine,
                  english
                      ? "The win rate is at or below the local bound 3/4: no number of "
                        "rounds tells it from luck."
                      : "勝率が局所的な限界 3/4 以下なので、何回続けても偶然と区別できません。");
    }
}

// The histogram's local curve, for pairs of 1 and 2 rounds at 3/4: one round puts
// 1/4 at 0 and 3/4 at 1; two put 1/16 at 0, 6/16 at 1/2 and 9/16 at 1.
TEST(GameView, HistogramCurveIsTheMixtureOfEachPairsBinomial) {
    std::vector<FinishedRound> rounds;
    AddPair(rounds, GameKind::kTwoSetting, RoundKind::kHuman, 1, 1, 1);
    AddPair(rounds, GameKind::kTwoSetting, RoundKind::kHuman, 2, 2, 1);
    const ClassView view = MakeClassView(rounds, GameKind::kTwoSetting, UiLanguage::kEnglish);
    const RateHistogram& h = view.kinds[0].histogram;
    EXPECT_NEAR(h.localCurve[0], 1.0 / 4 + 1.0 / 16, 1e-12);
    EXPECT_NEAR(h.localCurve[kRateBins / 2], 6.0 / 16, 1e-12);
    EXPECT_NEAR(h.localCurve[kRateBins - 1], 3.0 / 4 + 9.0 / 16, 1e-12);
    EXPECT_EQ(h.pairs[kRateBins - 1], 1u);
    EXPECT_EQ(h.pairs[kRateBins / 2], 1u);
    // No pair of so few rounds can look lucky at 0.05.
    EXPECT_EQ(h.expectedLucky, 0);
    EXPECT_NE(h.luckyLine.find("were all 2 pairs local"), std::string::npos) << h.luckyLine;
}

// Many local pairs at the bound: about 5 % of them, or a little less (the tails jump),
// look lucky, as the view expects.
TEST(GameView, ExpectedLuckyPairsAmongMany) {
    std::vector<FinishedRound> rounds;
    for (PairId p = 1; p <= 40; ++p) {
        AddPair(rounds, GameKind::kThreeSetting, RoundKind::kHuman, p, 30, 23);
    }
    const ClassView view = MakeClassView(rounds, GameKind::kThreeSetting, UiLanguage::kEnglish);
    const RateHistogram& h = view.kinds[0].histogram;
    // The fewest wins of 30 with a tail of at most 0.05 at 7/9, found directly.
    int lucky = 0;
    while (DirectUpperTail(30, lucky, 7.0 / 9) > 0.05) {
        ++lucky;
    }
    EXPECT_NEAR(h.expectedLucky, 40 * DirectUpperTail(30, lucky, 7.0 / 9), 1e-9);
    EXPECT_LE(h.expectedLucky, 40 * 0.05);
    double curve = 0;
    for (const double c : h.localCurve) {
        curve += c;
    }
    EXPECT_NEAR(curve, 40, 1e-9);
}

TEST(GameView, BalanceAndNoSignallingChecks) {
    // Every pair of questions equally often: χ² 0; one pair of questions twice as often
    // as the others: χ² computed by hand.
    std::vector<FinishedRound> rounds;
    AddPair(rounds, GameKind::kTwoSetting, RoundKind::kHuman, 1, 40, 30);
    ClassView view = MakeClassView(rounds, GameKind::kTwoSetting, UiLanguage::kEnglish);
    EXPECT_EQ(view.kinds[0].balance.statistic, 0);
    EXPECT_EQ(view.kinds[0].balance.degrees, 3);
    EXPECT_EQ(view.kinds[0].balance.chance, 1);
    AddPair(rounds, GameKind::kTwoSetting, RoundKind::kHuman, 2, 1, 1);  // one more (0, 0)
    view = MakeClassView(rounds, GameKind::kTwoSetting, UiLanguage::kEnglish);
    const double e = 41.0 / 4;
    EXPECT_NEAR(view.kinds[0].balance.statistic,
                (11 - e) * (11 - e) / e + 3 * (10 - e) * (10 - e) / e, 1e-12);

    // A first player whose answer is the partner's question: found at once.
    std::vector<FinishedRound> signalled;
    for (int i = 0; i < 200; ++i) {
        FinishedRound r;
        r.gameKind = GameKind::kTwoSetting;
        r.kind = RoundKind::kSignalling;
        r.pair = 1;
        r.x = i % 2;
        r.y = (i / 2) % 2;
        r.a = r.y;
        r.b = i % 3 == 0;
        r.win = Wins(r.gameKind, r.x, r.y, r.a, r.b);
        signalled.push_back(r);
    }
    view = MakeClassView(signalled, GameKind::kTwoSetting, UiLanguage::kEnglish);
    const KindView& kind = view.kinds[2];
    EXPECT_LT(kind.noSignalling.chance, 1e-10);
    EXPECT_EQ(kind.answerOne[0][0][0], 0);
    EXPECT_EQ(kind.answerOne[0][0][1], 1);
    EXPECT_EQ(kind.noSignallingLimit,
              "This check cannot catch a pair that talks and shares randomness: it can keep its "
              "answers balanced and still always win.");
    EXPECT_NE(kind.noSignalling.text.find("No-signalling check"), std::string::npos);
    // Nothing to check without rounds.
    EXPECT_EQ(view.kinds[0].noSignalling.text, "No rounds to check yet.");
}

}  // namespace
}  // namespace zavav
