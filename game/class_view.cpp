#include "game/class_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "language/catalogue_words.h"
#include "language/human_words.h"
#include "language/translatable.h"
#include "numbers/read_number.h"
#include "stats/binomial.h"
#include "stats/rate_tests.h"

namespace zavav {

namespace {

constexpr std::array<HumanText, kRoundKindCount> kKindTitles = {
    CatalogueWord(ZAVAV_TRANSLATABLE("GameView", "人間の組")),
    CatalogueWord(ZAVAV_TRANSLATABLE("GameView", "量子の組")),
    CatalogueWord(ZAVAV_TRANSLATABLE("GameView", "相手の質問が見える回")),
};
constexpr HumanText kInterval = CatalogueWord(ZAVAV_TRANSLATABLE("GameView", "95 % 区間 %1 ～ %2"));
constexpr HumanText kMoreRounds = CatalogueWord(ZAVAV_TRANSLATABLE("GameView", "あと %1 回"));
constexpr HumanText kEnough = CatalogueWord(ZAVAV_TRANSLATABLE("GameView", "十分"));
constexpr HumanText kNoNeed = CatalogueWord(ZAVAV_TRANSLATABLE("GameView", "なし"));
constexpr HumanText kBeyondSearch = CatalogueWord(ZAVAV_TRANSLATABLE("GameView", "%1 回を超える"));
constexpr HumanText kLuckLine = CatalogueWord(ZAVAV_TRANSLATABLE(
    "GameView", "%1 回中 %2 回の勝ち（勝率 %3）。局所的な組がこれ以上勝つ確率は %4 です。"));
constexpr HumanText kNoRounds =
    CatalogueWord(ZAVAV_TRANSLATABLE("GameView", "まだ終わった回がありません。"));
constexpr HumanText kNeededLine = CatalogueWord(ZAVAV_TRANSLATABLE(
    "GameView", "この勝率が続けば、あと %1 回で、偶然の確率は %2 以下になります。"));
constexpr HumanText kEnoughLine = CatalogueWord(
    ZAVAV_TRANSLATABLE("GameView", "この勝率なら、回数はもう十分です: 偶然の確率は %1 以下です。"));
constexpr HumanText kBeyondSearchLine = CatalogueWord(ZAVAV_TRANSLATABLE(
    "GameView", "勝率が局所的な限界に近すぎて、%1 回を超えても偶然と区別できません。"));
constexpr HumanText kAtBoundLine = CatalogueWord(ZAVAV_TRANSLATABLE(
    "GameView", "勝率が局所的な限界 %1 以下なので、何回続けても偶然と区別できません。"));
constexpr HumanText kLuckyLine = CatalogueWord(ZAVAV_TRANSLATABLE(
    "GameView",
    "組が多いと、偶然だけで運よく見える組が出ます: %1 組がすべて局所的でも、確率 %2 "
    "以下に見える組は平均 %3 組です（今は %4 組）。"));
constexpr HumanText kBalanceLine = CatalogueWord(ZAVAV_TRANSLATABLE(
    "GameView",
    "質問の釣り合い: χ² = %1（自由度 %2）。これ以上の偏りが偶然に起きる確率は %3 です。"));
constexpr HumanText kNoSignallingLine = CatalogueWord(ZAVAV_TRANSLATABLE(
    "GameView",
    "合図がないかの確かめ: 各自の答えの割合が相手の質問で変わるか、χ² = %1（自由度 %2）、"
    "偶然の確率 %3。"));
constexpr HumanText kNothingToCheck =
    CatalogueWord(ZAVAV_TRANSLATABLE("GameView", "まだ確かめられる回がありません。"));
constexpr HumanText kNoSignallingLimit = CatalogueWord(ZAVAV_TRANSLATABLE(
    "GameView",
    "この確かめでは、話し合って乱数を共有する組は見抜けません。答えの割合を釣り合わせた"
    "まま、いつでも勝てるからです。"));

constexpr int kRateDecimals = 3;
constexpr int kChiDecimals = 2;
constexpr int kBoundDenominator = 9;

double NaN() {
    return std::numeric_limits<double>::quiet_NaN();
}

std::string Whole(uint64_t n) {
    return GroupedWholeNumber(n);
}

RateFigures Figures(uint64_t rounds, uint64_t wins, double bound, UiLanguage language) {
    RateFigures f;
    f.rounds = rounds;
    f.wins = wins;
    f.roundsText = Whole(rounds);
    f.winsText = Whole(wins);
    if (rounds == 0) {
        f.rate = f.low = f.high = f.luck = NaN();
        f.rateText = f.intervalText = f.luckText = "-";
        f.neededText = kNoNeed.In(language);
        return f;
    }
    f.rate = double(wins) / double(rounds);
    const RateInterval interval = WilsonInterval(wins, rounds);
    f.low = interval.low;
    f.high = interval.high;
    f.luck = BinomialUpperTail(rounds, wins, bound);
    f.rateText = FixedDecimals(f.rate, kRateDecimals);
    f.intervalText = Fill(kInterval.In(language), {FixedDecimals(f.low, kRateDecimals),
                                                   FixedDecimals(f.high, kRateDecimals)});
    f.luckText = ChanceText(f.luck);
    if (f.rate > bound) {
        f.needed = TrialsNeeded(TailSide::kUpper, bound, f.rate, kNeededCertainty);
    }
    if (f.needed) {
        f.stillNeeded = *f.needed > rounds ? *f.needed - rounds : 0;
        f.neededText = f.stillNeeded > 0 ? Fill(kMoreRounds.In(language), {Whole(f.stillNeeded)})
                                         : std::string(kEnough.In(language));
    } else if (f.rate > bound) {
        f.neededText = Fill(kBeyondSearch.In(language), {Whole(kMaxTrialsSearched)});
    } else {
        f.neededText = kNoNeed.In(language);
    }
    return f;
}

std::string NeededLine(const RateFigures& f, double bound, UiLanguage language) {
    const std::string certainty = ChanceText(kNeededCertainty);
    if (f.rounds == 0) {
        return kNoRounds.In(language);
    }
    if (f.needed) {
        return f.stillNeeded > 0 ? Fill(kNeededLine.In(language), {Whole(f.stillNeeded), certainty})
                                 : Fill(kEnoughLine.In(language), {certainty});
    }
    if (f.rate > bound) {
        return Fill(kBeyondSearchLine.In(language), {Whole(kMaxTrialsSearched)});
    }
    return Fill(kAtBoundLine.In(language),
                {SimpleFraction(bound, kBoundDenominator, kRateDecimals)});
}

// The fewest wins of n at which a local pair at the bound looks lucky: its tail at most
// kLuckyChance (n + 1 when no number of wins does). The tail falls as the wins rise.
uint64_t LuckyWins(uint64_t n, double bound) {
    uint64_t low = 0;
    uint64_t high = n + 1;
    while (low < high) {
        const uint64_t mid = low + (high - low) / 2;
        if (BinomialUpperTail(n, mid, bound) <= kLuckyChance) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    return low;
}

int BinOf(double rate) {
    return std::min(kRateBins - 1, static_cast<int>(std::floor(rate * kRateBins)));
}

// Counts of one kind's rounds, or one pair's.
struct Tally {
    uint64_t rounds = 0;
    uint64_t wins = 0;
    std::array<std::array<uint64_t, kMaxQuestions>, kMaxQuestions> questions = {};
    // [side][own question][partner's question][answer]
    std::array<std::array<std::array<std::array<uint64_t, 2>, kMaxQuestions>, kMaxQuestions>, 2>
        answers = {};
    PlayerId first = 0;
    PlayerId second = 0;

    void Add(const FinishedRound& r) {
        ++rounds;
        wins += r.win;
        ++questions[r.x][r.y];
        ++answers[0][r.x][r.y][r.a];
        ++answers[1][r.y][r.x][r.b];
    }
};

using AnswerShares = std::array<std::array<std::array<double, kMaxQuestions>, kMaxQuestions>, 2>;

AnswerShares SharesOf(const Tally& t, int questions) {
    AnswerShares shares = {};
    for (auto& side : shares) {
        for (auto& row : side) {
            row.fill(NaN());
        }
    }
    for (int side = 0; side < 2; ++side) {
        for (int own = 0; own < questions; ++own) {
            for (int other = 0; other < questions; ++other) {
                const auto& n = t.answers[side][own][other];
                if (n[0] + n[1] > 0) {
                    shares[side][own][other] = double(n[1]) / double(n[0] + n[1]);
                }
            }
        }
    }
    return shares;
}

ChiSquareFigures ChiSquare(double statistic, int degrees, const HumanText& line,
                           UiLanguage language) {
    ChiSquareFigures f;
    if (degrees == 0) {
        f.statistic = NaN();
        f.chance = NaN();
        f.text = kNothingToCheck.In(language);
        return f;
    }
    f.statistic = statistic;
    f.degrees = degrees;
    f.chance = ChiSquareUpperTail(statistic, degrees);
    f.text = Fill(line.In(language), {FixedDecimals(statistic, kChiDecimals),
                                      std::to_string(degrees), ChanceText(f.chance)});
    return f;
}

// Every pair of questions alike: the draws' own chances.
ChiSquareFigures Balance(const Tally& t, int questions, UiLanguage language) {
    if (t.rounds == 0) {
        return ChiSquare(0, 0, kBalanceLine, language);
    }
    const double expected = double(t.rounds) / (questions * questions);
    double statistic = 0;
    for (int x = 0; x < questions; ++x) {
        for (int y = 0; y < questions; ++y) {
            const double d = double(t.questions[x][y]) - expected;
            statistic += d * d / expected;
        }
    }
    return ChiSquare(statistic, questions * questions - 1, kBalanceLine, language);
}

// For each side and each of its own questions, whether its answers depend on the
// partner's question: a test of homogeneity over the partner's questions that came,
// summed over the groups. A group whose answers are all alike adds nothing.
ChiSquareFigures NoSignalling(const Tally& t, int questions, UiLanguage language) {
    double statistic = 0;
    int degrees = 0;
    for (int side = 0; side < 2; ++side) {
        for (int own = 0; own < questions; ++own) {
            const auto& group = t.answers[side][own];
            std::array<uint64_t, 2> answerTotals = {};
            uint64_t total = 0;
            int columns = 0;
            for (int other = 0; other < questions; ++other) {
                const uint64_t n = group[other][0] + group[other][1];
                columns += n > 0;
                total += n;
                answerTotals[0] += group[other][0];
                answerTotals[1] += group[other][1];
            }
            if (columns < 2 || answerTotals[0] == 0 || answerTotals[1] == 0) {
                continue;
            }
            for (int other = 0; other < questions; ++other) {
                const uint64_t n = group[other][0] + group[other][1];
                if (n == 0) {
                    continue;
                }
                for (int answer = 0; answer < 2; ++answer) {
                    const double expected =
                        double(n) * double(answerTotals[answer]) / double(total);
                    const double d = double(group[other][answer]) - expected;
                    statistic += d * d / expected;
                }
            }
            degrees += columns - 1;
        }
    }
    return ChiSquare(statistic, degrees, kNoSignallingLine, language);
}

RateHistogram Histogram(const std::vector<PairRow>& pairs, double bound, UiLanguage language) {
    RateHistogram h;
    for (const PairRow& row : pairs) {
        const uint64_t n = row.figures.rounds;
        if (n == 0) {
            continue;
        }
        ++h.pairs[BinOf(row.figures.rate)];
        for (uint64_t k = 0; k <= n; ++k) {
            h.localCurve[BinOf(double(k) / double(n))] += BinomialChance(n, k, bound);
        }
        const uint64_t lucky = LuckyWins(n, bound);
        if (lucky <= n) {
            h.expectedLucky += BinomialUpperTail(n, lucky, bound);
        }
        h.lookLucky += row.figures.luck <= kLuckyChance;
    }
    h.luckyLine =
        Fill(kLuckyLine.In(language), {Whole(pairs.size()), ChanceText(kLuckyChance),
                                       FixedDecimals(h.expectedLucky, 1), Whole(h.lookLucky)});
    return h;
}

}  // namespace

ClassView MakeClassView(std::span<const FinishedRound> rounds, GameKind game, UiLanguage language) {
    ClassView view;
    view.game = game;
    view.questions = QuestionCount(game);
    view.bound = LocalBound(game);
    view.quantum = QuantumRate(game);
    view.boundText = SimpleFraction(view.bound, kBoundDenominator, kRateDecimals);
    view.quantumText = SimpleFraction(view.quantum, kBoundDenominator, kRateDecimals);

    std::array<Tally, kRoundKindCount> kinds;
    std::array<std::map<PairId, Tally>, kRoundKindCount> pairs;
    for (const FinishedRound& r : rounds) {
        if (r.gameKind != game || r.x >= view.questions || r.y >= view.questions) {
            ++view.skipped;
            continue;
        }
        const int k = static_cast<int>(r.kind);
        kinds[k].Add(r);
        Tally& pair = pairs[k][r.pair];
        pair.first = r.first;
        pair.second = r.second;
        pair.Add(r);
    }

    for (int k = 0; k < kRoundKindCount; ++k) {
        KindView& kind = view.kinds[k];
        const Tally& t = kinds[k];
        kind.kind = static_cast<RoundKind>(k);
        kind.title = kKindTitles[k].In(language);
        kind.figures = Figures(t.rounds, t.wins, view.bound, language);
        kind.luckLine = t.rounds == 0 ? std::string(kNoRounds.In(language))
                                      : Fill(kLuckLine.In(language),
                                             {kind.figures.roundsText, kind.figures.winsText,
                                              kind.figures.rateText, kind.figures.luckText});
        kind.neededLine = NeededLine(kind.figures, view.bound, language);
        for (const auto& [id, p] : pairs[k]) {
            PairRow row;
            row.pair = id;
            row.first = p.first;
            row.second = p.second;
            row.figures = Figures(p.rounds, p.wins, view.bound, language);
            row.answerOne = SharesOf(p, view.questions);
            kind.pairs.push_back(std::move(row));
        }
        kind.histogram = Histogram(kind.pairs, view.bound, language);
        kind.questionCounts = t.questions;
        kind.balance = Balance(t, view.questions, language);
        kind.answerOne = SharesOf(t, view.questions);
        kind.noSignalling = NoSignalling(t, view.questions, language);
        kind.noSignallingLimit = kNoSignallingLimit.In(language);
    }
    return view;
}

}  // namespace zavav
