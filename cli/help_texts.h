#pragma once

#include "cli/human_text.h"

namespace zavav {

// What `zavav-cli --help` says of the tool, its commands and their options. The
// Japanese uses the desktop program's words: 実行 a run, 試行 a trial, シード the
// seed of one run, シード the seeds of many.

inline constexpr HumanText kToolHelp{
    "Zavav: 3 つの観測方法を使うベルの実験を、ウィンドウなしで行う。",
    "Zavav: the three-setting Bell experiment, without a window."};

inline constexpr HumanText kSeedHelp{
    "シード、0..4294967295 (既定: 現在時刻の秒)",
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

inline constexpr HumanText kTableHelp{
    "1 回実行し、すべての試行を図と同じ形で表示する (セットと観測方法は 1 から数える)",
    "One run; prints every trial as the picture shows it (sets and settings counted from 1)"};
inline constexpr HumanText kTableCsvHelp{
    "見出しの行があるカンマ区切り (CSV) で、記録された値のまま表示する (0 から数える)",
    "Comma-separated values with a header line, as the values are stored (counted from 0)"};

inline constexpr HumanText kPictureHelp{"1 回実行し、その表の図の 1 ページを PNG で書き出す",
                                        "One run; writes a page of its table picture as PNG"};
inline constexpr HumanText kPageHelp{"表示するページ、0..33 (既定: 0)",
                                     "Page to show, 0..33 (default 0)"};
inline constexpr HumanText kScaleHelp{"K 倍に拡大する、1..8 (既定: 1)",
                                      "Enlarge K times, 1..8 (default 1)"};
inline constexpr HumanText kPngOutHelp{"書き出す PNG ファイル", "The PNG file to write"};

inline constexpr HumanText kEvidenceHelp{
    "抜け穴のないベルの実験 (2015〜2017 年) の論文の値と、局所モデルがそれだけ勝つ確率の上限",
    "The loophole-free Bell tests of 2015 to 2017 as published, and how lucky a local model "
    "would have to be"};
inline constexpr HumanText kEvidenceCsvHelp{"実験ごとに 1 行のカンマ区切り (CSV) で表示する",
                                            "Print a line of comma-separated values per test"};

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

inline constexpr HumanText kExploreHelp{
    "ベルの実験の探究: 量子力学の正確な表、自分で選ぶセット、抜け穴 "
    "(predict、simulate、scan、chsh)",
    "The Bell explorer: the true quantum table, your own instruction sets, the loopholes"};
inline constexpr HumanText kPredictHelp{"モデルの正確な予測を表示する",
                                        "Print a model's exact prediction"};
inline constexpr HumanText kExplorePredictHelp{
    "モデルの正確な予測を表示する。detection では、ごまかしの最低の割合 (bestCheatRate、観測方法"
    "の組み合わせを数える頻度は問わない) と、どの組み合わせも等しく数えるときの最低の割合 "
    "(equalShareCheatRate) も",
    "Print a model's exact prediction; for detection also the best cheat rate (bestCheatRate, "
    "its pairs of settings counted as often as it likes) and the least rate with every pair "
    "counted equally often (equalShareCheatRate)"};
inline constexpr HumanText kSimulateHelp{"モデルの試行を模擬して数える",
                                         "Simulate a model's trials and count them"};
inline constexpr HumanText kScanHelp{
    "観測方法を 0、θ、2θ 度に置き、θ ごとに量子力学と局所モデルの最低の異スピンの割合を表示する",
    "Settings at 0, θ and 2θ degrees: the quantum and the best local unlike rate for each θ"};
inline constexpr HumanText kExploreModelHelp{"粒子のモデル (既定: quantum)",
                                             "The particles' model (default quantum)"};
inline constexpr HumanText kAnglesHelp{
    "観測方法 1、2、3 の角度 (度、既定: 0,120,240)",
    "Angles of settings 1, 2 and 3 in degrees (default 0,120,240)"};
inline constexpr HumanText kLeftWeightsHelp{
    "左の観測方法 1、2、3 の重み (既定: 1,1,1)",
    "Weights of the left settings 1, 2 and 3 (default 1,1,1)"};
inline constexpr HumanText kRightWeightsHelp{
    "右の観測方法 1、2、3 の重み (既定: 1,1,1)",
    "Weights of the right settings 1, 2 and 3 (default 1,1,1)"};
inline constexpr HumanText kSetWeightsHelp{
    "sets のみ: セット 1 ～ 8 の重み (既定: 0,1,1,1,0,1,1,1)",
    "sets only: weights of instruction sets 1 to 8 (default 0,1,1,1,0,1,1,1)"};
inline constexpr HumanText kDialogModelHelp{
    "dialog のみ: hidden は隠れた変数を使用する、quantum は使用しない (既定: hidden)",
    "dialog only: hidden draws instruction sets, quantum does not (default hidden)"};
inline constexpr HumanText kDialogSetsHelp{
    "dialog の hidden のみ: excluded は隠れた変数の１と５を使用しない、all は使用する "
    "(既定: excluded)",
    "dialog hidden only: excluded draws no sets 1 and 5, all draws all eight (default excluded)"};
inline constexpr HumanText kEfficiencyHelp{
    "detection のみ: 検出器の効率、0 より大きく 1 以下 (既定: 1)",
    "detection only: the detectors' efficiency, above 0 and at most 1 (default 1)"};
inline constexpr HumanText kTrialsHelp{"試行回数、1..10^12 (既定: 1000000)",
                                       "Trials, 1..10^12 (default 1000000)"};
inline constexpr HumanText kExploreSeedHelp{
    "シード、0..18446744073709551615 (既定: 現在時刻の秒)",
    "Seed, 0..18446744073709551615 (default: the current time in seconds)"};
inline constexpr HumanText kExploreJsonHelp{"一つの JSON オブジェクトで表示する",
                                            "Print one JSON object"};
inline constexpr HumanText kPairsCsvHelp{
    "観測方法の組み合わせごとの表をカンマ区切り (CSV) で表示する",
    "Print the table of the pairs of settings as comma-separated values"};
inline constexpr HumanText kScanCsvHelp{"各点をカンマ区切り (CSV) で表示する",
                                        "Print the points as comma-separated values"};
inline constexpr HumanText kFromHelp{"最初の θ (度、既定: 0)",
                                     "The first θ in degrees (default 0)"};
inline constexpr HumanText kToHelp{"最後の θ (度、既定: 180)",
                                   "The last θ in degrees (default 180)"};
inline constexpr HumanText kStepHelp{"θ の刻み (度、既定: 1)、100000 点まで",
                                     "The step of θ in degrees (default 1), up to 100000 points"};
inline constexpr HumanText kScanPlotHelp{
    "グラフも描く: 量子力学の曲線、局所モデルの最低の割合、不等式を破る範囲",
    "Also draw the chart: the quantum curve, the best local rate, where the inequality breaks"};

inline constexpr HumanText kChshHelp{
    "観測方法が左右 2 つずつの実験 (CHSH): S、ゲームの勝率、局所モデルと量子力学の上限 (predict、"
    "simulate、scan)",
    "The two-setting (CHSH) experiment: S, the game's win rate, the local and quantum bounds"};
inline constexpr HumanText kChshScanHelp{
    "観測方法を A0 = 0、A1 = 2θ、B0 = 180 + θ、B1 = 180 − θ 度に置き、θ ごとに量子力学の S "
    "とゲームの勝率を表示する",
    "Settings at A0 = 0, A1 = 2θ, B0 = 180 + θ and B1 = 180 − θ degrees: the singlet's S and "
    "win rate for each θ"};
inline constexpr HumanText kChshModelHelp{
    "粒子のモデル (既定: quantum、dialog は 3 つの観測方法だけ)",
    "The particles' model (default quantum; dialog has three settings only)"};
inline constexpr HumanText kChshAnglesHelp{
    "左の観測方法 A0、A1 と右の観測方法 B0、B1 の角度 (度、既定: 0,90,225,135)",
    "Angles of the left settings A0, A1 and the right settings B0, B1 in degrees (default "
    "0,90,225,135)"};
inline constexpr HumanText kChshLeftWeightsHelp{
    "左の観測方法 A0、A1 の重み (既定: 1,1)",
    "Weights of the left settings A0 and A1 (default 1,1)"};
inline constexpr HumanText kChshRightWeightsHelp{
    "右の観測方法 B0、B1 の重み (既定: 1,1)",
    "Weights of the right settings B0 and B1 (default 1,1)"};
inline constexpr HumanText kChshWeightsHelp{
    "sets のみ: 戦略 1 ～ 16 の重み。戦略 n は A0、A1、B0、B1 で n − 1 の 2 進数の各桁を答える "
    "(0 が上向き、既定: S = 2 の 8 つ)",
    "sets only: weights of strategies 1 to 16; strategy n answers at A0, A1, B0 and B1 the binary "
    "digits of n − 1, 0 up (default: the eight with S = 2)"};

inline constexpr HumanText kGameHelp{"ベルのゲーム (zavav-server) の記録",
                                    "The Bell game's records (zavav-server)"};
inline constexpr HumanText kGameExportHelp{
    "部屋の終わったラウンドを JSON (既定) か CSV で表示する。サーバーの動作中も読める",
    "Print a room's finished rounds as JSON (default) or CSV; works while the server runs"};
inline constexpr HumanText kGameDbHelp{"zavav-server の記録のファイル (SQLite)",
                                       "zavav-server's records file (SQLite)"};
inline constexpr HumanText kGameRoomHelp{"部屋のコード (6 文字)", "The room's code (6 symbols)"};
inline constexpr HumanText kGameCsvHelp{"ラウンドごとに 1 行のカンマ区切り (CSV) で表示する",
                                        "Print a line of comma-separated values per round"};

}  // namespace zavav
