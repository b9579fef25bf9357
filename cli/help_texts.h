#pragma once

#include "cli/human_text.h"

namespace zavav {

// What `zavav-cli --help` says of the tool, its commands and their options. The
// Japanese uses the desktop program's words: 実行 a run, 試行 a trial, 乱数の種 the
// seed of one run, シード the seeds of many.

inline constexpr HumanText kToolHelp{"Zavav: 三つの設定によるベルの実験を、ウィンドウなしで行う。",
                                     "Zavav: the three-setting Bell experiment, without a window."};

inline constexpr HumanText kSeedHelp{
    "乱数の種、0..4294967295 (既定: 現在時刻の秒)",
    "Seed of the random source, 0..4294967295 (default: the current time in seconds)"};
inline constexpr HumanText kModelHelp{
    "hidden: 隠れた変数を使用する、quantum: 隠れた変数を使用しない",
    "hidden: instruction sets (hidden variables); quantum: no hidden variables"};
inline constexpr HumanText kSetsHelp{
    "excluded: 隠れた変数の１と５を使用しない、all: １と５を使用する (八つすべて)",
    "excluded: instruction sets 1 and 5 are not drawn; all: all eight are"};

inline constexpr HumanText kRunHelp{"1000 回の試行を 1 回実行し、五つの結果を表示する",
                                    "One run of 1000 trials; prints the five results"};
inline constexpr HumanText kRunJsonHelp{"結果を一つの JSON オブジェクトで表示する",
                                        "Print the results as one JSON object"};

inline constexpr HumanText kTableHelp{"1 回実行し、表のすべての試行を表示する",
                                      "One run; prints every trial of the table"};
inline constexpr HumanText kTableCsvHelp{"見出しの行があるカンマ区切り (CSV) で表示する",
                                         "Comma-separated values with a header line"};

inline constexpr HumanText kPictureHelp{"1 回実行し、その表の図の 1 ページを PNG で書き出す",
                                        "One run; writes a page of its table picture as PNG"};
inline constexpr HumanText kPageHelp{"表示するページ、0..33 (既定: 0)",
                                     "Page to show, 0..33 (default 0)"};
inline constexpr HumanText kScaleHelp{"K 倍に拡大する、1..8 (既定: 1)",
                                      "Enlarge K times, 1..8 (default 1)"};
inline constexpr HumanText kPngOutHelp{"書き出す PNG ファイル", "The PNG file to write"};

inline constexpr HumanText kStatsHelp{
    "連続するシードで何回も実行し、正確に集計する (stats merge も参照)",
    "Many runs of consecutive seeds, summarised exactly (see also: stats merge)"};
inline constexpr HumanText kRunsHelp{"実行回数、1..4294967296 (既定: 10000)",
                                     "Number of runs, 1..4294967296 (default 10000)"};
inline constexpr HumanText kSeedFromHelp{
    "最初の実行のシード、0..4294967295。続く実行は順に次のシードを使い、4294967295 の次は 0 "
    "(既定: 現在時刻の秒)",
    "Seed of the first run, 0..4294967295; the next runs take the next seeds, wrapping to 0 "
    "(default: the current time in seconds)"};
inline constexpr HumanText kThreadsHelp{"スレッドの数、1..1024 (既定: コアごとに一つ)",
                                        "Threads, 1..1024 (default: one per core)"};
inline constexpr HumanText kStatsJsonHelp{"すべてを一つの JSON オブジェクトで表示する",
                                          "Print everything as one JSON object"};
inline constexpr HumanText kStatsCsvHelp{"異スピンの出現回数のヒストグラムを表示する",
                                         "Print the histogram of unlike counts"};

inline constexpr HumanText kMergeHelp{
    "シードの重ならない `stats --json` の出力を、合わせた結果にまとめる",
    "Combine `stats --json` outputs of disjoint seeds into the result of their union"};
inline constexpr HumanText kMergeFilesHelp{"まとめる --json の出力",
                                           "The --json outputs to combine"};
inline constexpr HumanText kMergeJsonHelp{"一つの JSON オブジェクトで表示する",
                                          "Print one JSON object"};
inline constexpr HumanText kMergeCsvHelp{"ヒストグラムを表示する", "Print the histogram"};

inline constexpr HumanText kStatsPlotHelp{
    "集計をグラフにも描く: histogram、convergence (10^6 回の実行まで)、pairs",
    "Also draw the batch: histogram, convergence (up to 10^6 runs) or pairs"};
inline constexpr HumanText kChartOutHelp{"グラフのファイル: FILE.png か FILE.svg",
                                         "The chart file: FILE.png or FILE.svg"};
inline constexpr HumanText kChartSizeHelp{"グラフの大きさ (ピクセル)、WxH (既定: 800x600)",
                                          "The chart's size in pixels, WxH (default 800x600)"};

inline constexpr HumanText kPlotHelp{"保存した `stats --json` の結果をグラフのファイルに描く",
                                     "Draws saved `stats --json` results as a chart file"};
inline constexpr HumanText kPlotChartHelp{"histogram か pairs", "histogram or pairs"};
inline constexpr HumanText kPlotResultsHelp{"`stats --json` のファイル、この順に重ねる",
                                            "`stats --json` files, overlaid in this order"};

}  // namespace zavav
