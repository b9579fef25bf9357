#include "cli/explore_report.h"

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "cli/human_text.h"
#include "explore/predict.h"
#include "numbers/read_number.h"
#include "sim/choices.h"

namespace zavav {

namespace {

using Rows = std::vector<std::vector<std::string>>;

constexpr HumanText kExploreModelRow = CatalogueWord("モデル");
constexpr HumanText kAnglesRow = CatalogueWord("観測方法の角度");
constexpr HumanText kLeftChancesRow{"左の観測方法の確率", "Left setting chances"};
constexpr HumanText kRightChancesRow{"右の観測方法の確率", "Right setting chances"};
constexpr HumanText kSetWeightsRow{"セットの重み", "Set weights"};
constexpr HumanText kDialogModelRow = CatalogueWord("隠れた変数の使用");
constexpr HumanText kDialogSetsRow = CatalogueWord("隠れた変数の選択");
constexpr HumanText kEfficiencyRow{"検出器の効率", "Efficiency"};
constexpr HumanText kSeedRow = CatalogueWord("シード");
constexpr HumanText kTrialsRow = CatalogueWord("試行回数");
constexpr HumanText kSharedCountedRow{"数えた試行の割合", "Share counted"};
constexpr HumanText kCountedRow{"数えた試行", "Trials counted"};
constexpr HumanText kUnlikeRateRow = CatalogueWord("異スピンの割合");
constexpr HumanText kBestLocalRow{"局所モデルの最低の割合", "Best local rate"};
constexpr HumanText kThresholdRow{"しきい値", "Threshold"};
constexpr HumanText kBestCheatRow{"ごまかしの最低の割合", "Best cheat rate"};
constexpr HumanText kEqualShareCheatRow{"等しく数えるときの最低の割合",
                                        "Best cheat rate, pairs counted equally"};
constexpr HumanText kFakesRow{"量子力学の表を再現", "Fakes the quantum table"};
constexpr HumanText kYes{"はい", "yes"};
constexpr HumanText kNo{"いいえ", "no"};
constexpr HumanText kBestLocalCondition{
    "局所モデルの最低の割合の条件：同じ観測方法どうしでは必ず異スピンになる指示セット、"
    "検出器はいつも反応する",
    "Best local rate: among instruction sets that give unlike spins whenever the settings "
    "are equal, every detector firing"};
constexpr HumanText kDetectionCondition = CatalogueWord(
    "このモデルが捨てる前提：組を 1 つも失わないこと、"
    "そして数えた組がすべての組の公平な標本であること（公平なサンプリング）");
constexpr HumanText kOneBestSet{"%1（セット %2）", "%1 (set %2)"};
constexpr HumanText kBestSets{"%1（セット %2）", "%1 (sets %2)"};
constexpr HumanText kDialogSeed{"%1（%2 を 2^32 で割った余り）", "%1 (%2 taken modulo 2^32)"};
constexpr HumanText kDialogTrials{"%1（%2 を 1000 試行の実行に切り上げ、%3 回の実行）",
                                  "%1 (%2 rounded up to whole runs of 1000: %3 runs)"};
constexpr HumanText kDialogTrialsOneRun{"%1（%2 を 1000 試行の実行に切り上げ、1 回の実行）",
                                        "%1 (%2 rounded up to whole runs of 1000: 1 run)"};

constexpr HumanText kExplorePairsTitle{"観測方法の組み合わせごと（数えた試行のうち）：",
                                       "By pair of settings, among the trials counted:"};
constexpr HumanText kLeftColumn{"左", "Left"};
constexpr HumanText kRightColumn{"右", "Right"};
constexpr HumanText kShareColumn{"組み合わせの確率", "Pair chance"};
constexpr HumanText kTrialsColumn = CatalogueWord("試行回数");
constexpr HumanText kUnlikeColumn = CatalogueWord("異スピン");
constexpr HumanText kLeftUpColumn{"左 上向き", "Left up"};
constexpr HumanText kRightUpColumn{"右 上向き", "Right up"};

constexpr HumanText kScanTitle{"観測方法を 0、θ、2θ 度に置いたときの異スピンの割合：",
                               "Unlike rate with the settings at 0, θ and 2θ degrees:"};
constexpr HumanText kAngleColumn = CatalogueWord("角度");
constexpr HumanText kQuantumColumn = CatalogueWord("量子力学", "short");
constexpr HumanText kBestLocalColumn{"局所モデルの最低", "Best local"};
constexpr HumanText kBreaksNote{
    "* 量子力学が不等式を破る（局所モデルの最低の割合より低い）",
    "* quantum mechanics breaks the inequality: below the best local rate"};
constexpr const char* kBreaksMark = "*";

// A rate or chance for people; "-" where it is undefined (no trial can be counted).
std::string Rate(double value, int decimals) {
    return std::isnan(value) ? "-" : FixedDecimals(value, decimals);
}

template <size_t N>
std::string List(const std::array<double, N>& values, UiLanguage language, const char* unit = "") {
    std::string text;
    for (size_t i = 0; i < N; ++i) {
        text += (i ? kListSeparator.In(language) : "") + FormatGeneral(values[i], 15) + unit;
    }
    return text;
}

template <size_t N>
std::string Chances(const std::array<double, N>& values, UiLanguage language) {
    std::string text;
    for (size_t i = 0; i < N; ++i) {
        text += (i ? kListSeparator.In(language) : "") + FixedDecimals(values[i], 6);
    }
    return text;
}

std::string BestLocal(const Prediction& p, UiLanguage language) {
    std::string sets;
    for (size_t i = 0; i < p.bestLocalSets.size(); ++i) {
        sets += (i ? kListSeparator.In(language) : "") + std::to_string(p.bestLocalSets[i] + 1);
    }
    const HumanText& pattern = p.bestLocalSets.size() == 1 ? kOneBestSet : kBestSets;
    return Fill(pattern.In(language), {Rate(p.bestLocalRate, 6), sets});
}

// The rows that say what was put to which model.
void AddSetupRows(Rows& rows, const ExploreSetup& s, UiLanguage language) {
    const auto row = [&](const HumanText& label, std::string value) {
        rows.push_back({label.In(language), std::move(value)});
    };
    row(kExploreModelRow, std::string(ExploreModelName(s.model)));
    if (s.model == ExploreModel::kDialog) {
        row(kDialogModelRow, std::string(ModelName(s.experiment.dialog.model)));
        if (s.experiment.dialog.model == Model::kHidden) {
            row(kDialogSetsRow, std::string(SetsName(s.experiment.dialog.sets)));
        }
    } else {
        row(kAnglesRow, List(s.experiment.angles, language, "°"));
    }
    row(kLeftChancesRow, Chances(s.prediction.leftSettings, language));
    row(kRightChancesRow, Chances(s.prediction.rightSettings, language));
    if (s.model == ExploreModel::kSets) {
        row(kSetWeightsRow, Chances(NormalisedSetWeights(s.experiment), language));
    }
    if (s.model == ExploreModel::kDetection) {
        row(kEfficiencyRow, FormatGeneral(s.experiment.efficiency, 15));
    }
}

// The nine pairs of settings, a line each, under `first` (the pair's share or trials).
void WritePairRows(std::ostream& out, UiLanguage language, const HumanText& first,
                   const std::function<std::string(int, int)>& firstCell,
                   const PairTable<double>& unlike, const PairTable<double>& leftUp,
                   const PairTable<double>& rightUp) {
    out << kExplorePairsTitle.In(language) << '\n';
    Rows rows = {{kLeftColumn.In(language), kRightColumn.In(language), first.In(language),
                  kUnlikeColumn.In(language), kLeftUpColumn.In(language),
                  kRightUpColumn.In(language)}};
    for (int l = 0; l < kSettingCount; ++l) {
        for (int r = 0; r < kSettingCount; ++r) {
            rows.push_back({std::to_string(l + 1), std::to_string(r + 1), firstCell(l, r),
                            Rate(unlike[l][r], 4), Rate(leftUp[l][r], 4), Rate(rightUp[l][r], 4)});
        }
    }
    WriteColumns(out, rows);
}

}  // namespace

void WritePredictionText(std::ostream& out, const ExploreSetup& setup, UiLanguage language) {
    const Prediction& p = setup.prediction;
    Rows rows;
    AddSetupRows(rows, setup, language);
    rows.push_back({kUnlikeRateRow.In(language), Rate(p.unlikeRate, 6)});
    rows.push_back({kSharedCountedRow.In(language), Rate(p.counted, 6)});
    if (setup.model == ExploreModel::kDetection) {
        rows.push_back({kThresholdRow.In(language), SimpleFraction(p.threshold, 12, 6)});
        rows.push_back({kBestCheatRow.In(language), Rate(p.bestCheatRate, 6)});
        rows.push_back({kEqualShareCheatRow.In(language), Rate(p.equalShareCheatRate, 6)});
        rows.push_back({kFakesRow.In(language), (p.fakesQuantumTable ? kYes : kNo).In(language)});
    }
    rows.push_back({kBestLocalRow.In(language), BestLocal(p, language)});
    WriteColumns(out, rows);
    out << kBestLocalCondition.In(language) << '\n';
    if (setup.model == ExploreModel::kDetection) {
        out << kDetectionCondition.In(language) << '\n';
    }
    WritePairRows(
        out, language, kShareColumn, [&](int l, int r) { return Rate(p.pairProbability[l][r], 4); },
        p.pairUnlike, p.leftUp, p.rightUp);
}

namespace {

PairTable<double> Ratios(const PairTable<uint64_t>& parts, const PairTable<uint64_t>& wholes) {
    PairTable<double> ratios;
    for (int l = 0; l < kSettingCount; ++l) {
        for (int r = 0; r < kSettingCount; ++r) {
            ratios[l][r] = Ratio(parts[l][r], wholes[l][r]);
        }
    }
    return ratios;
}

}  // namespace

void WriteSimulationText(std::ostream& out, const SimulationReport& report, UiLanguage language) {
    const SimulationCounts& c = report.counts;
    Rows rows;
    AddSetupRows(rows, report.setup, language);
    std::string seed = std::to_string(c.seed);
    std::string trials = std::to_string(c.trials);
    if (report.setup.model == ExploreModel::kDialog) {
        seed = Fill(kDialogSeed.In(language), {seed, std::to_string(report.askedSeed)});
        trials = Fill((c.runs == 1 ? kDialogTrialsOneRun : kDialogTrials).In(language),
                      {trials, std::to_string(report.askedTrials), std::to_string(c.runs)});
    }
    rows.push_back({kSeedRow.In(language), seed});
    rows.push_back({kTrialsRow.In(language), trials});
    rows.push_back({kCountedRow.In(language), std::to_string(c.counted)});
    rows.push_back({kUnlikeRateRow.In(language), Rate(SimulatedUnlikeRate(c), 6)});
    WriteColumns(out, rows);
    WritePairRows(
        out, language, kTrialsColumn,
        [&](int l, int r) { return std::to_string(c.pairTrials[l][r]); },
        Ratios(c.pairUnlike, c.pairTrials), Ratios(c.leftUp, c.pairTrials),
        Ratios(c.rightUp, c.pairTrials));
}

void WriteScanText(std::ostream& out, const ScanReport& report, UiLanguage language) {
    const ExploreSetup& s = report.setup;
    WriteColumns(out,
                 {{kLeftChancesRow.In(language), Chances(s.prediction.leftSettings, language)},
                  {kRightChancesRow.In(language), Chances(s.prediction.rightSettings, language)},
                  {kBestLocalRow.In(language), BestLocal(s.prediction, language)}});
    out << kBestLocalCondition.In(language) << '\n';
    out << kScanTitle.In(language) << '\n';
    Rows rows = {
        {kAngleColumn.In(language), kQuantumColumn.In(language), kBestLocalColumn.In(language)}};
    bool breaks = false;
    for (const ScanPoint& p : report.points) {
        rows.push_back({FormatGeneral(p.theta, 10), Rate(p.quantum, 6), Rate(p.bestLocal, 6)});
        if (BreaksLocalBound(p)) {
            rows.back().push_back(kBreaksMark);
            breaks = true;
        }
    }
    WriteColumns(out, rows);
    if (breaks) {
        out << kBreaksNote.In(language) << '\n';
    }
}

namespace {

constexpr HumanText kStrategyWeightsRow{"戦略の重み", "Strategy weights"};
constexpr HumanText kLocalBoundRow{"局所モデルの上限", "Local bound"};
constexpr HumanText kQuantumBoundRow{"量子力学の上限", "Quantum bound"};
constexpr HumanText kQuantumBoundValue{"%1（2√2）", "%1 (2√2)"};
constexpr HumanText kWinRateRow{"ゲームの勝率", "Win rate"};
constexpr HumanText kLocalWinRow{"局所モデルの最高の勝率", "Best local win rate"};
constexpr HumanText kIndependentLossRow{"独立な取りこぼしのしきい値", "Independent-loss threshold"};
constexpr HumanText kPredictedSRow{"S の予測", "Predicted S"};
constexpr HumanText kPredictedWinRow{"ゲームの勝率の予測", "Predicted win rate"};
constexpr HumanText kStandardError{"%1 ± %2（標準誤差）", "%1 ± %2 (standard error)"};

constexpr HumanText kLocalBoundCondition{
    "局所モデルの上限：観測方法を自由に選び、検出器がいつも反応するなら、どの局所モデルでも "
    "|S| ≤ 2",
    "Local bound: |S| ≤ 2 for any local model, with the settings chosen freely and every "
    "detector firing"};
constexpr HumanText kQuantumBoundCondition{
    "量子力学の上限（Tsirelson の上限）：どの量子状態と観測方法でも |S| ≤ 2√2",
    "Quantum bound (Tsirelson's bound): |S| ≤ 2√2 for any quantum state and settings"};
constexpr HumanText kWinRateCondition{
    "ゲームの勝率：A1 と B1 の組み合わせでは異スピンで、ほかの組み合わせでは同スピンで勝ち",
    "Win rate: the game is won by unlike spins at A1 with B1, by alike spins at the other pairs"};
constexpr HumanText kLocalWinCondition{
    "局所モデルの最高の勝率：この観測方法の確率で、検出器がいつも反応するとき、局所モデルが勝てる"
    "最高の割合",
    "Best local win rate: the most any local model wins with these setting chances, every "
    "detector firing"};
constexpr HumanText kChshThresholdCondition{
    "しきい値：数えた試行だけを見て、取りこぼしはペアによって決まってよい場合。既定の角度で "
    "(2+√2)/4",
    "Threshold: counted trials only, losses may depend on the pair: (2+√2)/4 at the default "
    "angles"};
constexpr HumanText kIndependentLossCondition{
    "独立な取りこぼしのしきい値：反応しなかった試行も記録し、取りこぼしが独立な場合。4/(2+|S|)、"
    "既定の角度で 2(√2−1)",
    "Independent-loss threshold: no-clicks recorded, losses independent: 4/(2+|S|), 2(√2−1) at "
    "the default angles"};

constexpr HumanText kChshPairsTitle{
    "観測方法の組み合わせごと（数えた試行のうち）、S = E(A0,B0) + E(A0,B1) + E(A1,B0) − "
    "E(A1,B1)：",
    "By pair of settings, among the trials counted; S = E(A0,B0) + E(A0,B1) + E(A1,B0) − "
    "E(A1,B1):"};
constexpr HumanText kCorrelationColumn{"相関 E", "Correlation E"};
constexpr HumanText kChshScanTitle{
    "観測方法を A0 = 0、A1 = 2θ、B0 = 180 + θ、B1 = 180 − θ 度に置いたときの量子力学の S "
    "とゲームの勝率：",
    "The singlet's S and win rate with the settings at A0 = 0, A1 = 2θ, B0 = 180 + θ and "
    "B1 = 180 − θ degrees:"};
constexpr HumanText kChshBreaksNote{"* 量子力学が不等式を破る（|S| が 2 より大きい）",
                                    "* quantum mechanics breaks the inequality: |S| above 2"};

constexpr const char* kLeftSettingNames[] = {"A0", "A1"};
constexpr const char* kRightSettingNames[] = {"B0", "B1"};

// A figure that may be negative (a correlation, S), as Rate writes the others.
std::string SignedRate(double value, int decimals) {
    if (std::isnan(value)) {
        return "-";
    }
    const std::string size = FixedDecimals(std::fabs(value), decimals);
    const bool zero = size.find_first_not_of("0.") == std::string::npos;
    return value < 0 && !zero ? "-" + size : size;
}

// "A0 0°, A1 90°, B0 225°, B1 135°".
std::string ChshAngles(const std::array<double, 4>& angles, UiLanguage language) {
    std::string text;
    for (int k = 0; k < 4; ++k) {
        const char* name = k < 2 ? kLeftSettingNames[k] : kRightSettingNames[k - 2];
        text += (k ? kListSeparator.In(language) : "") + std::string(name) + ' ' +
                FormatGeneral(angles[k], 15) + "°";
    }
    return text;
}

void AddChshSetupRows(Rows& rows, const ChshSetup& s, UiLanguage language) {
    const auto row = [&](const HumanText& label, std::string value) {
        rows.push_back({label.In(language), std::move(value)});
    };
    row(kExploreModelRow, std::string(ExploreModelName(s.model)));
    row(kAnglesRow, ChshAngles(s.experiment.angles, language));
    row(kLeftChancesRow, Chances(s.prediction.leftSettings, language));
    row(kRightChancesRow, Chances(s.prediction.rightSettings, language));
    if (s.model == ExploreModel::kSets) {
        row(kStrategyWeightsRow, Chances(NormalisedStrategyWeights(s.experiment), language));
    }
    if (s.model == ExploreModel::kDetection) {
        row(kEfficiencyRow, FormatGeneral(s.experiment.efficiency, 15));
    }
}

void AddBoundRows(Rows& rows, UiLanguage language) {
    rows.push_back({kLocalBoundRow.In(language), FormatGeneral(kChshLocalBound, 15)});
    rows.push_back({kQuantumBoundRow.In(language),
                    Fill(kQuantumBoundValue.In(language), {Rate(kChshQuantumBound, 6)})});
}

// The conditions of the bounds and of the game's rates, a line each.
void WriteBoundConditions(std::ostream& out, UiLanguage language) {
    out << kLocalBoundCondition.In(language) << '\n'
        << kQuantumBoundCondition.In(language) << '\n'
        << kWinRateCondition.In(language) << '\n'
        << kLocalWinCondition.In(language) << '\n';
}

// The four pairs of settings, a line each, under `first` (the pair's chance or trials).
void WriteChshPairRows(std::ostream& out, UiLanguage language, const HumanText& first,
                       const std::function<std::vector<std::string>(int, int)>& cells,
                       std::vector<std::string> heads) {
    out << kChshPairsTitle.In(language) << '\n';
    heads.insert(heads.begin(),
                 {kLeftColumn.In(language), kRightColumn.In(language), first.In(language)});
    Rows rows = {std::move(heads)};
    for (int a = 0; a < kChshSettingCount; ++a) {
        for (int b = 0; b < kChshSettingCount; ++b) {
            std::vector<std::string> line = {kLeftSettingNames[a], kRightSettingNames[b]};
            for (std::string& cell : cells(a, b)) {
                line.push_back(std::move(cell));
            }
            rows.push_back(std::move(line));
        }
    }
    WriteColumns(out, rows);
}

// Whether the singlet breaks the local bound at a point of a scan: |S| above 2 by more
// than rounding (it is exactly 2 at θ = 0), with the tolerance of every such test.
bool BreaksChshLocalBound(const ChshScanPoint& point) {
    return std::fabs(point.s) > kChshLocalBound + kLocalBoundTolerance;
}

}  // namespace

void WriteChshPredictionText(std::ostream& out, const ChshSetup& setup, UiLanguage language) {
    const ChshPrediction& p = setup.prediction;
    const bool detection = setup.model == ExploreModel::kDetection;
    Rows rows;
    AddChshSetupRows(rows, setup, language);
    rows.push_back({"S", SignedRate(p.s, 6)});
    AddBoundRows(rows, language);
    rows.push_back({kWinRateRow.In(language), Rate(p.winRate, 6)});
    rows.push_back({kLocalWinRow.In(language), Rate(p.localWinBound, 6)});
    rows.push_back({kLeftUpColumn.In(language), Rate(p.leftUp, 6)});
    rows.push_back({kRightUpColumn.In(language), Rate(p.rightUp, 6)});
    rows.push_back({kSharedCountedRow.In(language), Rate(p.counted, 6)});
    if (detection) {
        rows.push_back({kThresholdRow.In(language), Rate(p.threshold, 6)});
        rows.push_back({kIndependentLossRow.In(language), Rate(p.independentLossThreshold, 6)});
        rows.push_back({kFakesRow.In(language), (p.fakesQuantumTable ? kYes : kNo).In(language)});
    }
    WriteColumns(out, rows);
    WriteBoundConditions(out, language);
    if (detection) {
        out << kChshThresholdCondition.In(language) << '\n'
            << kIndependentLossCondition.In(language) << '\n'
            << kDetectionCondition.In(language) << '\n';
    }
    WriteChshPairRows(out, language, kShareColumn,
                      [&](int a, int b) {
                          return std::vector<std::string>{
                              Rate(p.leftSettings[a] * p.rightSettings[b], 4),
                              SignedRate(p.correlations[a][b], 4), Rate(p.pairUnlike[a][b], 4)};
                      },
                      {kCorrelationColumn.In(language), kUnlikeColumn.In(language)});
}

void WriteChshSimulationText(std::ostream& out, const ChshSimulationReport& report,
                             UiLanguage language) {
    const ChshCounts& c = report.counts;
    const ChshPrediction& p = report.setup.prediction;
    const ChshEstimate estimate = EstimateChsh(c.pairTrials, c.pairUnlike);
    Rows rows;
    AddChshSetupRows(rows, report.setup, language);
    rows.push_back({kSeedRow.In(language), std::to_string(c.seed)});
    rows.push_back({kTrialsRow.In(language), std::to_string(c.trials)});
    rows.push_back({kCountedRow.In(language), std::to_string(c.counted)});
    rows.push_back({"S", std::isnan(estimate.s)
                             ? "-"
                             : Fill(kStandardError.In(language),
                                    {SignedRate(estimate.s, 4), Rate(estimate.sError, 4)})});
    rows.push_back({kPredictedSRow.In(language), SignedRate(p.s, 6)});
    AddBoundRows(rows, language);
    rows.push_back({kWinRateRow.In(language), Rate(SimulatedWinRate(estimate), 6)});
    rows.push_back({kPredictedWinRow.In(language), Rate(p.winRate, 6)});
    rows.push_back({kLocalWinRow.In(language), Rate(p.localWinBound, 6)});
    WriteColumns(out, rows);
    WriteBoundConditions(out, language);
    WriteChshPairRows(out, language, kTrialsColumn,
                      [&](int a, int b) {
                          const uint64_t n = c.pairTrials[a][b];
                          return std::vector<std::string>{
                              std::to_string(n), SignedRate(estimate.correlations[a][b], 4),
                              Rate(Ratio(c.pairUnlike[a][b], n), 4),
                              Rate(Ratio(c.leftUp[a][b], n), 4),
                              Rate(Ratio(c.rightUp[a][b], n), 4)};
                      },
                      {kCorrelationColumn.In(language), kUnlikeColumn.In(language),
                       kLeftUpColumn.In(language), kRightUpColumn.In(language)});
}

void WriteChshScanText(std::ostream& out, const ChshScanReport& report, UiLanguage language) {
    const ChshPrediction& p = report.setup.prediction;
    Rows rows = {{kLeftChancesRow.In(language), Chances(p.leftSettings, language)},
                 {kRightChancesRow.In(language), Chances(p.rightSettings, language)}};
    AddBoundRows(rows, language);
    rows.push_back({kLocalWinRow.In(language), Rate(p.localWinBound, 6)});
    WriteColumns(out, rows);
    WriteBoundConditions(out, language);
    out << kChshScanTitle.In(language) << '\n';
    Rows points = {{kAngleColumn.In(language), "S", kWinRateRow.In(language)}};
    bool breaks = false;
    for (const ChshScanPoint& point : report.points) {
        points.push_back(
            {FormatGeneral(point.theta, 10), SignedRate(point.s, 6), Rate(point.winRate, 6)});
        if (BreaksChshLocalBound(point)) {
            points.back().push_back(kBreaksMark);
            breaks = true;
        }
    }
    WriteColumns(out, points);
    if (breaks) {
        out << kChshBreaksNote.In(language) << '\n';
    }
}

}  // namespace zavav
