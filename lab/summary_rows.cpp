#include "lab/summary_rows.h"

#include "lab/local_tail.h"
#include "language/catalogue_words.h"
#include "language/human_words.h"
#include "numbers/read_number.h"

namespace zavav {

namespace {

constexpr HumanText kRunsLabel = CatalogueWord("実行回数");
constexpr HumanText kSeedsLabel{"シードの範囲", "Seeds"};
constexpr HumanText kMeanLabel{"平均", "Mean rate"};
constexpr HumanText kIntervalLabel{"95 % 信頼区間", "95 % interval"};
constexpr HumanText kStddevLabel{"標準偏差", "Standard deviation"};
constexpr HumanText kLowestLabel{"最低", "Lowest"};
constexpr HumanText kHighestLabel{"最高", "Highest"};
constexpr HumanText kBelowLabel{"5/9 未満の実行", "Runs below 5/9"};
constexpr HumanText kSurpriseLabel = CatalogueWord("局所モデルでの確率");
constexpr HumanText kSurpriseValue = CatalogueWord("多くて %1");
constexpr HumanText kSettingsNotFree = CatalogueWord("出せない（観測方法が自由でない）");

constexpr HumanText kRange{"%1 ～ %2", "%1 to %2"};
constexpr HumanText kListSeparator{"、", ", "};
constexpr HumanText kNone{"なし（1 回の実行）", "none (one run)"};
constexpr HumanText kExtremeValue{"%1（シード %2）", "%1 (seed %2)"};
constexpr HumanText kShareValue{"%1（%2 %）", "%1 (%2 %)"};

// Rates to six decimals: a run's rate has three, and a mean over a million runs
// still changes in the sixth.
constexpr int kRateDecimals = 6;

}  // namespace

std::string SeedRangesText(const BatchResult& result, UiLanguage language) {
    std::string text;
    for (const SeedRange& s : result.seedRanges) {
        const uint32_t last = s.first + static_cast<uint32_t>(s.count - 1);
        if (!text.empty()) {
            text += kListSeparator.In(language);
        }
        text += Fill(kRange.In(language), {std::to_string(s.first), std::to_string(last)});
    }
    return text;
}

std::vector<SummaryRow> SummaryRows(const BatchResult& r, UiLanguage language) {
    const RateSummary rates = SummarizeRates(r);
    const auto rate = [](double value) { return FixedDecimals(value, kRateDecimals); };
    const auto extreme = [&](const UnlikeExtreme& e) {
        return Fill(
            kExtremeValue.In(language),
            {FixedDecimals(e.unlikeCount / double(kTrialCount), 3), std::to_string(e.seed)});
    };
    const double share = r.runs == 0 ? 0 : 100.0 * double(rates.belowFiveNinths) / double(r.runs);
    // The whole batch as one long run: its unlike spins against instruction sets.
    uint64_t unlike = 0;
    for (int k = 0; k < kUnlikeCountValues; ++k) {
        unlike += static_cast<uint64_t>(k) * r.unlikeHistogram[k];
    }
    const Surprise surprise = SurpriseOf(r.choices.model, r.runs * kTrialCount, unlike);
    return {
        {kRunsLabel.In(language), GroupedWholeNumber(r.runs)},
        {kSeedsLabel.In(language), SeedRangesText(r, language)},
        {kMeanLabel.In(language), rate(rates.mean)},
        {kIntervalLabel.In(language),
         rates.ci95Low ? Fill(kRange.In(language), {rate(*rates.ci95Low), rate(*rates.ci95High)})
                       : kNone.In(language)},
        {kStddevLabel.In(language), rates.stddev ? rate(*rates.stddev) : kNone.In(language)},
        {kLowestLabel.In(language), extreme(r.min)},
        {kHighestLabel.In(language), extreme(r.max)},
        {kBelowLabel.In(language),
         Fill(kShareValue.In(language),
              {GroupedWholeNumber(rates.belowFiveNinths), FixedDecimals(share, 2)})},
        {kSurpriseLabel.In(language),
         surprise.kind == SurpriseKind::kTail
             ? Fill(kSurpriseValue.In(language), {ChanceText(surprise.tail)})
             : kSettingsNotFree.In(language)},
    };
}

}  // namespace zavav
