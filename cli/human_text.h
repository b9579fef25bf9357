#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "language/human_words.h"

namespace zavav {

// The labels of the results, in the order the output lists them.
inline constexpr HumanText kSeedLabel{"シード", "seed"};
inline constexpr HumanText kModelLabel{"隠れた変数の使用", "model"};
inline constexpr HumanText kSetsLabel{"隠れた変数の選択", "sets"};
inline constexpr HumanText kCommonCountsLabel{"変数の出現回数", "commonCounts"};
inline constexpr HumanText kMeasureLCountsLabel{"左の観測方法", "measureLCounts"};
inline constexpr HumanText kMeasureRCountsLabel{"右の観測方法", "measureRCounts"};
inline constexpr HumanText kUnlikeCountLabel{"異スピンの出現回数", "unlikeCount"};
inline constexpr HumanText kUnlikeRateLabel{"異スピンの出現確率", "unlikeRate"};
inline constexpr HumanText kPageLabel{"ページ", "page"};
inline constexpr HumanText kListSeparator{"、", ", "};

// The columns of the trial table as people read it; the CSV keeps its own keys.
inline constexpr HumanText kTableColumns[] = {
    {"試行", "trial"},     {"共通変数", "common"}, {"測定L", "measureL"},
    {"測定R", "measureR"}, {"変数L", "varL"},      {"変数R", "varR"},
    {"スピンL", "spinL"},  {"スピンR", "spinR"},   {"異スピン", "unlike"},
};

// Columns a terminal gives `text` (UTF-8): two for a wide (East Asian) character.
int DisplayWidth(std::string_view text);
// `text` with blanks after (PadRight) or before it (PadLeft) up to `width` columns.
std::string PadRight(std::string_view text, int width);
std::string PadLeft(std::string_view text, int width);
// `text` without the blanks at its end.
std::string TrimRight(std::string text);

// Lines of cells, each column as wide as its widest cell on the terminal, two
// blanks between columns and none at the ends of the lines. Rows may be short.
void WriteColumns(std::ostream& out, const std::vector<std::vector<std::string>>& rows);

}  // namespace zavav
