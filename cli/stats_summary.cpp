#include "cli/stats_summary.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/human_text.h"
#include "lab/summary_rows.h"
#include "numbers/read_number.h"

namespace zavav {

namespace {

// In the summary's own case (the figures' labels come from the lab).
constexpr HumanText kModelRow = CatalogueWord("隠れた変数の使用");
constexpr HumanText kSetsRow = CatalogueWord("隠れた変数の選択");
constexpr HumanText kSpeedLabel{"速度", "Speed"};
constexpr HumanText kSpeedValue = CatalogueWord("毎秒 %1 試行");
constexpr HumanText kPairsTitle{
    "観測方法の組み合わせごとの異スピンの割合（行は左、列は右の観測方法。異スピン/試行）：",
    "unlike rate by settings (left in rows, right in columns; unlike/trials):"};
constexpr HumanText kLeftSetting = CatalogueWord("左 %1");
constexpr HumanText kRightSetting = CatalogueWord("右 %1");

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
                trials == 0
                    ? "-"
                    : FixedDecimals(static_cast<double>(unlike) / static_cast<double>(trials), 4);
            row.push_back(PadRight(rate, 6) + ' ' + std::to_string(unlike) + '/' +
                          std::to_string(trials));
        }
    }
    WriteColumns(out, rows);
}

}  // namespace

void WriteSummaryText(std::ostream& out, const BatchResult& r,
                      std::optional<double> trialsPerSecond, UiLanguage language) {
    // The batch's figures as every front end shows them, then the choices after the
    // seeds, and the speed when the batch ran here.
    std::vector<std::pair<std::string, std::string>> rows;
    for (SummaryRow& row : SummaryRows(r, language)) {
        rows.emplace_back(std::move(row.label), std::move(row.value));
    }
    rows.insert(rows.begin() + 2,
                {{kModelRow.In(language), std::string(ModelName(r.choices.model))},
                 {kSetsRow.In(language), std::string(SetsName(r.choices.sets))}});
    std::string speed;
    if (trialsPerSecond) {
        speed = Fill(kSpeedValue.In(language), {SpeedText(*trialsPerSecond)});
    }
    int width = DisplayWidth(kSpeedLabel.In(language));
    for (const auto& [label, value] : rows) {
        width = std::max(width, DisplayWidth(label));
    }
    for (const auto& [label, value] : rows) {
        out << PadRight(label, width + 2) << value << '\n';
    }
    WritePairs(out, r, language);
    if (trialsPerSecond) {
        out << PadRight(kSpeedLabel.In(language), width + 2) << speed << '\n';
    }
}

}  // namespace zavav
