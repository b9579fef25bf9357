#include "cli/stats_summary.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/human_text.h"
#include "cli/report.h"

namespace zavav {

namespace {

// The Japanese follows the statistics window's numbers and the run command's labels.
constexpr HumanText kRunsLabel{"実行回数", "runs"};
constexpr HumanText kMeanLabel{"平均", "mean rate"};
constexpr HumanText kStddevLabel{"標準偏差", "std deviation"};
constexpr HumanText kLowestLabel{"最低", "lowest"};
constexpr HumanText kHighestLabel{"最高", "highest"};
constexpr HumanText kBelowLabel{"5/9 未満の実行", "below 5/9"};
constexpr HumanText kSpeedLabel{"速度", "speed"};
constexpr HumanText kLabels[] = {kRunsLabel,   kModelLabel,   kSetsLabel,  kMeanLabel, kStddevLabel,
                                 kLowestLabel, kHighestLabel, kBelowLabel, kSpeedLabel};

constexpr HumanText kRunsValue{"%1（シード %2）", "%1 (seeds %2)"};
constexpr HumanText kRange{"%1 ～ %2", "%1 to %2"};
constexpr HumanText kMeanValue{"%1（95 % 信頼区間 %2）", "%1 (95 % interval %2)"};
constexpr HumanText kOneRunMean{"%1（1 回の実行では標準偏差と信頼区間はなし）",
                                "%1 (one run: no deviation or interval)"};
constexpr HumanText kExtremeValue{"%1（シード %2）", "%1 (seed %2)"};
constexpr HumanText kBelowValue{"%1（%2 %）", "%1 runs (%2 %)"};
constexpr HumanText kSpeedValue{"毎秒 %1 試行", "%1 trials/s"};
constexpr HumanText kPairsTitle{
    "設定の組み合わせごとの異スピンの割合（行は左、列は右の設定。異スピン/試行）：",
    "unlike rate by settings (left in rows, right in columns; unlike/trials):"};
constexpr HumanText kLeftSetting{"左 %1", "left %1"};
constexpr HumanText kRightSetting{"右 %1", "right %1"};

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string SeedsText(const BatchResult& r, UiLanguage language) {
    std::string text;
    for (const SeedRange& s : r.seedRanges) {
        const uint32_t last = s.first + static_cast<uint32_t>(s.count - 1);
        if (!text.empty()) {
            text += kListSeparator.In(language);
        }
        text += Fill(kRange.In(language), {std::to_string(s.first), std::to_string(last)});
    }
    return text;
}

// Lines of cells, each column as wide as its widest cell on the terminal, two
// blanks between columns and none at the ends of the lines.
void WriteColumns(std::ostream& out, const std::vector<std::vector<std::string>>& rows) {
    std::vector<int> widths;
    for (const auto& row : rows) {
        widths.resize(std::max(widths.size(), row.size()));
        for (size_t c = 0; c < row.size(); ++c) {
            widths[c] = std::max(widths[c], DisplayWidth(row[c]));
        }
    }
    for (const auto& row : rows) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c) {
            line += PadRight(row[c], widths[c] + (c + 1 < row.size() ? 2 : 0));
        }
        out << TrimRight(std::move(line)) << '\n';
    }
}

void WritePairs(std::ostream& out, const BatchResult& r, UiLanguage language) {
    out << kPairsTitle.In(language) << '\n';
    std::vector<std::vector<std::string>> rows(kSettingCount + 1);
    rows[0].push_back("");
    for (int c = 0; c < kSettingCount; ++c) {
        rows[0].push_back(Fill(kRightSetting.In(language), {std::to_string(c + 1)}));
    }
    for (int l = 0; l < kSettingCount; ++l) {
        std::vector<std::string>& row = rows[l + 1];
        row.push_back(Fill(kLeftSetting.In(language), {std::to_string(l + 1)}));
        for (int c = 0; c < kSettingCount; ++c) {
            const uint64_t trials = r.pairTrials[l][c];
            const uint64_t unlike = r.pairUnlike[l][c];
            const std::string rate =
                trials == 0 ? "-"
                            : Fixed(static_cast<double>(unlike) / static_cast<double>(trials), 4);
            row.push_back(PadRight(rate, 6) + ' ' + std::to_string(unlike) + '/' +
                          std::to_string(trials));
        }
    }
    WriteColumns(out, rows);
}

}  // namespace

void WriteSummaryText(std::ostream& out, const BatchResult& r,
                      std::optional<double> trialsPerSecond, UiLanguage language) {
    // One value column for every label the summary can show, whichever it shows.
    int width = 0;
    for (const HumanText& label : kLabels) {
        width = std::max(width, DisplayWidth(label.In(language)));
    }
    const auto line = [&](const HumanText& label, const std::string& value) {
        out << PadRight(label.In(language), width + 2) << value << '\n';
    };
    const auto text = [language](const HumanText& pattern,
                                 std::initializer_list<std::string_view> values) {
        return Fill(pattern.In(language), values);
    };

    const RateSummary rates = SummarizeRates(r);
    const double runs = static_cast<double>(r.runs);
    line(kRunsLabel, text(kRunsValue, {std::to_string(r.runs), SeedsText(r, language)}));
    line(kModelLabel, ModelName(r.choices.model));
    line(kSetsLabel, SetsName(r.choices.sets));
    if (rates.ci95Low) {
        const std::string interval =
            text(kRange, {Fixed(*rates.ci95Low, 6), Fixed(*rates.ci95High, 6)});
        line(kMeanLabel, text(kMeanValue, {Fixed(rates.mean, 6), interval}));
        line(kStddevLabel, Fixed(*rates.stddev, 6));
    } else {
        line(kMeanLabel, text(kOneRunMean, {Fixed(rates.mean, 6)}));
    }
    for (const auto& [label, extreme] :
         {std::pair{kLowestLabel, r.min}, std::pair{kHighestLabel, r.max}}) {
        line(label, text(kExtremeValue,
                         {Fixed(extreme.unlikeCount / 1000.0, 3), std::to_string(extreme.seed)}));
    }
    line(kBelowLabel,
         text(kBelowValue, {std::to_string(rates.belowFiveNinths),
                            Fixed(100.0 * static_cast<double>(rates.belowFiveNinths) / runs, 2)}));
    WritePairs(out, r, language);
    if (trialsPerSecond) {
        char speed[32];
        std::snprintf(speed, sizeof speed, "%.3g", *trialsPerSecond);
        line(kSpeedLabel, text(kSpeedValue, {speed}));
    }
}

}  // namespace zavav
