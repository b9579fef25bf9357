#include "explore/explore_json.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <type_traits>
#include <utility>

#include "sim/choices.h"

namespace zavav {

namespace {

using Json = nlohmann::ordered_json;

// A number for JSON: null where it is undefined.
Json Number(double value) {
    return std::isnan(value) ? Json(nullptr) : Json(value);
}

// A number for CSV as JSON writes it (the shortest text that reads back the same),
// an empty cell where it is undefined.
std::string CsvNumber(double value) {
    return std::isnan(value) ? "" : Json(value).dump();
}

// A table of rows of cells ([left][right]), for three settings or two.
template <typename T, size_t N>
Json Table(const std::array<std::array<T, N>, N>& table) {
    Json rows = Json::array();
    for (const auto& row : table) {
        Json cells = Json::array();
        for (const T cell : row) {
            if constexpr (std::is_floating_point_v<T>) {
                cells.push_back(Number(cell));
            } else {
                cells.push_back(cell);
            }
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

uint64_t UnlikeTotal(const SimulationCounts& c) {
    uint64_t unlike = 0;
    for (const auto& row : c.pairUnlike) {
        for (const uint64_t n : row) {
            unlike += n;
        }
    }
    return unlike;
}

// The same in JSON: the model, its experiment, its own parameters.
void AddSetupJson(Json& json, const ExploreSetup& s) {
    const ModelReads reads = ReadsOf(s.model);
    json["model"] = std::string(ExploreModelName(s.model));
    // The dialog draws its own settings and knows no angles.
    json["angles"] = reads.angles ? Json(s.experiment.angles) : Json(nullptr);
    json["leftWeights"] = s.prediction.leftSettings;
    json["rightWeights"] = s.prediction.rightSettings;
    if (reads.setWeights) {
        json["weights"] = NormalisedSetWeights(s.experiment);
    }
    if (reads.dialogChoices) {
        json["dialogModel"] = std::string(ModelName(s.experiment.dialog.model));
        if (s.experiment.dialog.model == Model::kHidden) {
            json["sets"] = std::string(SetsName(s.experiment.dialog.sets));
        }
    }
    if (reads.efficiency) {
        json["efficiency"] = s.experiment.efficiency;
    }
}

// The cheat's parts: each side's answer at its settings in order ("up", "down" or
// "none" for no click) and the part's share of the pairs.
template <typename Part>
Json StrategyJson(const std::vector<Part>& parts) {
    static constexpr const char* kAnswers[] = {"up", "down", "none"};
    Json list = Json::array();
    for (const Part& part : parts) {
        Json left = Json::array();
        Json right = Json::array();
        for (size_t k = 0; k < part.left.size(); ++k) {
            left.push_back(kAnswers[part.left[k]]);
            right.push_back(kAnswers[part.right[k]]);
        }
        list.push_back(
            Json{{"left", std::move(left)}, {"right", std::move(right)}, {"weight", part.weight}});
    }
    return list;
}

// Each weight over their sum.
template <size_t N>
std::array<double, N> Shares(const std::array<double, N>& weights) {
    double sum = 0;
    for (const double w : weights) {
        sum += w;
    }
    std::array<double, N> shares;
    for (size_t i = 0; i < N; ++i) {
        shares[i] = weights[i] / sum;
    }
    return shares;
}

}  // namespace

std::array<double, kInstructionSetCount> NormalisedSetWeights(const Experiment& e) {
    return Shares(e.setWeights);
}

double Ratio(uint64_t part, uint64_t whole) {
    return whole == 0 ? std::nan("") : static_cast<double>(part) / static_cast<double>(whole);
}

double SimulatedUnlikeRate(const SimulationCounts& counts) {
    return Ratio(UnlikeTotal(counts), counts.counted);
}

std::string PredictionJson(const ExploreSetup& setup) {
    std::ostringstream out;
    const Prediction& p = setup.prediction;
    Json json;
    AddSetupJson(json, setup);
    json["pairProbability"] = Table(p.pairProbability);
    json["pairUnlike"] = Table(p.pairUnlike);
    json["leftUp"] = Table(p.leftUp);
    json["rightUp"] = Table(p.rightUp);
    json["unlikeRate"] = Number(p.unlikeRate);
    json["counted"] = Number(p.counted);
    json["bestLocalRate"] = Number(p.bestLocalRate);
    Json sets = Json::array();
    for (const int s : p.bestLocalSets) {
        sets.push_back(s + 1);
    }
    json["bestLocalSets"] = std::move(sets);
    if (setup.model == ExploreModel::kDetection) {
        json["bestCheatRate"] = Number(p.bestCheatRate);
        json["equalShareCheatRate"] = Number(p.equalShareCheatRate);
        json["threshold"] = Number(p.threshold);
        json["fakesQuantumTable"] = p.fakesQuantumTable;
        json["strategy"] = StrategyJson(p.cheat);
    }
    out << json.dump(2) << '\n';
    return out.str();
}

std::string PredictionCsv(const Prediction& p) {
    std::ostringstream out;
    out << "left,right,pairProbability,pairUnlike,leftUp,rightUp\n";
    for (int l = 0; l < kSettingCount; ++l) {
        for (int r = 0; r < kSettingCount; ++r) {
            out << l + 1 << ',' << r + 1 << ',' << CsvNumber(p.pairProbability[l][r]) << ','
                << CsvNumber(p.pairUnlike[l][r]) << ',' << CsvNumber(p.leftUp[l][r]) << ','
                << CsvNumber(p.rightUp[l][r]) << '\n';
        }
    }
    return out.str();
}

std::string SimulationJson(const SimulationReport& report) {
    std::ostringstream out;
    const SimulationCounts& c = report.counts;
    Json json;
    AddSetupJson(json, report.setup);
    json["seed"] = c.seed;
    json["trials"] = c.trials;
    if (report.setup.model == ExploreModel::kDialog) {
        // Whole runs of 1000 trials, from the seed modulo 2^32: what was asked beside it.
        json["runs"] = c.runs;
        json["requestedSeed"] = report.askedSeed;
        json["requestedTrials"] = report.askedTrials;
    }
    json["counted"] = c.counted;
    json["pairTrials"] = Table(c.pairTrials);
    json["pairUnlike"] = Table(c.pairUnlike);
    json["leftUp"] = Table(c.leftUp);
    json["rightUp"] = Table(c.rightUp);
    json["unlikeRate"] = Number(SimulatedUnlikeRate(c));
    out << json.dump(2) << '\n';
    return out.str();
}

std::string SimulationCsv(const SimulationCounts& c) {
    std::ostringstream out;
    out << "left,right,pairTrials,pairUnlike,leftUp,rightUp\n";
    for (int l = 0; l < kSettingCount; ++l) {
        for (int r = 0; r < kSettingCount; ++r) {
            out << l + 1 << ',' << r + 1 << ',' << c.pairTrials[l][r] << ',' << c.pairUnlike[l][r]
                << ',' << c.leftUp[l][r] << ',' << c.rightUp[l][r] << '\n';
        }
    }
    return out.str();
}

std::string ScanJson(const ScanReport& report) {
    std::ostringstream out;
    Json json;
    json["leftWeights"] = report.setup.prediction.leftSettings;
    json["rightWeights"] = report.setup.prediction.rightSettings;
    json["from"] = report.from;
    json["to"] = report.to;
    json["step"] = report.step;
    Json sets = Json::array();
    for (const int set : report.setup.prediction.bestLocalSets) {
        sets.push_back(set + 1);
    }
    json["bestLocalSets"] = std::move(sets);
    Json points = Json::array();
    for (const ScanPoint& p : report.points) {
        points.push_back(Json{{"theta", p.theta},
                              {"quantum", Number(p.quantum)},
                              {"bestLocal", Number(p.bestLocal)}});
    }
    json["points"] = std::move(points);
    out << json.dump(2) << '\n';
    return out.str();
}

std::string ScanCsv(const ScanReport& report) {
    std::ostringstream out;
    out << "theta,quantum,bestLocal\n";
    for (const ScanPoint& p : report.points) {
        out << CsvNumber(p.theta) << ',' << CsvNumber(p.quantum) << ',' << CsvNumber(p.bestLocal)
            << '\n';
    }
    return out.str();
}

namespace {

// The two-setting experiment's model and what it reads, as AddSetupJson writes them.
void AddChshSetupJson(Json& json, const ChshSetup& s) {
    const ModelReads reads = ReadsOf(s.model);
    json["model"] = std::string(ExploreModelName(s.model));
    json["angles"] = s.experiment.angles;
    json["leftWeights"] = s.prediction.leftSettings;
    json["rightWeights"] = s.prediction.rightSettings;
    if (reads.setWeights) {
        json["weights"] = NormalisedStrategyWeights(s.experiment);
    }
    if (reads.efficiency) {
        json["efficiency"] = s.experiment.efficiency;
    }
}

// The prediction's figures, after the setup in its own JSON and under "prediction"
// in a simulation's.
void AddChshFiguresJson(Json& json, const ChshPrediction& p, ExploreModel model) {
    json["correlations"] = Table(p.correlations);
    json["S"] = Number(p.s);
    json["winRate"] = Number(p.winRate);
    json["localBound"] = kChshLocalBound;
    json["quantumBound"] = kChshQuantumBound;
    json["localWinBound"] = Number(p.localWinBound);
    json["pairUnlike"] = Table(p.pairUnlike);
    json["leftUp"] = Number(p.leftUp);
    json["rightUp"] = Number(p.rightUp);
    json["counted"] = Number(p.counted);
    if (model == ExploreModel::kDetection) {
        json["threshold"] = Number(p.threshold);
        json["independentLossThreshold"] = Number(p.independentLossThreshold);
        json["fakesQuantumTable"] = p.fakesQuantumTable;
        json["strategy"] = StrategyJson(p.cheat);
    }
}

}  // namespace

std::array<double, kChshStrategyCount> NormalisedStrategyWeights(const ChshExperiment& e) {
    return Shares(e.strategyWeights);
}

double SimulatedWinRate(const ChshEstimate& estimate) {
    return Ratio(estimate.wins, estimate.trials);
}

std::string ChshPredictionJson(const ChshSetup& setup) {
    Json json;
    AddChshSetupJson(json, setup);
    AddChshFiguresJson(json, setup.prediction, setup.model);
    return json.dump(2) + "\n";
}

std::string ChshPredictionCsv(const ChshPrediction& p) {
    std::ostringstream out;
    out << "left,right,correlation,pairUnlike\n";
    for (int a = 0; a < kChshSettingCount; ++a) {
        for (int b = 0; b < kChshSettingCount; ++b) {
            out << a << ',' << b << ',' << CsvNumber(p.correlations[a][b]) << ','
                << CsvNumber(p.pairUnlike[a][b]) << '\n';
        }
    }
    return out.str();
}

std::string ChshSimulationJson(const ChshSimulationReport& report) {
    const ChshCounts& c = report.counts;
    const ChshEstimate estimate = EstimateChsh(c.pairTrials, c.pairUnlike);
    Json json;
    AddChshSetupJson(json, report.setup);
    json["seed"] = c.seed;
    json["trials"] = c.trials;
    json["counted"] = c.counted;
    json["pairTrials"] = Table(c.pairTrials);
    json["pairUnlike"] = Table(c.pairUnlike);
    json["leftUp"] = Table(c.leftUp);
    json["rightUp"] = Table(c.rightUp);
    json["correlations"] = Table(estimate.correlations);
    json["S"] = Number(estimate.s);
    json["SError"] = Number(estimate.sError);
    json["wins"] = estimate.wins;
    json["winRate"] = Number(SimulatedWinRate(estimate));
    Json prediction;
    AddChshFiguresJson(prediction, report.setup.prediction, report.setup.model);
    json["prediction"] = std::move(prediction);
    return json.dump(2) + "\n";
}

std::string ChshSimulationCsv(const ChshCounts& c) {
    const ChshEstimate estimate = EstimateChsh(c.pairTrials, c.pairUnlike);
    std::ostringstream out;
    out << "left,right,pairTrials,pairUnlike,leftUp,rightUp,correlation\n";
    for (int a = 0; a < kChshSettingCount; ++a) {
        for (int b = 0; b < kChshSettingCount; ++b) {
            out << a << ',' << b << ',' << c.pairTrials[a][b] << ',' << c.pairUnlike[a][b] << ','
                << c.leftUp[a][b] << ',' << c.rightUp[a][b] << ','
                << CsvNumber(estimate.correlations[a][b]) << '\n';
        }
    }
    return out.str();
}

std::string ChshScanJson(const ChshScanReport& report) {
    Json json;
    // The family of angles, A0, A1, B0 and B1 in degrees as functions of θ.
    json["angles"] = {"0", "2θ", "180 + θ", "180 − θ"};
    json["leftWeights"] = report.setup.prediction.leftSettings;
    json["rightWeights"] = report.setup.prediction.rightSettings;
    json["from"] = report.from;
    json["to"] = report.to;
    json["step"] = report.step;
    json["localBound"] = kChshLocalBound;
    json["quantumBound"] = kChshQuantumBound;
    json["localWinBound"] = Number(report.setup.prediction.localWinBound);
    Json points = Json::array();
    for (const ChshScanPoint& p : report.points) {
        points.push_back(
            Json{{"theta", p.theta}, {"S", Number(p.s)}, {"winRate", Number(p.winRate)}});
    }
    json["points"] = std::move(points);
    return json.dump(2) + "\n";
}

std::string ChshScanCsv(const ChshScanReport& report) {
    std::ostringstream out;
    out << "theta,S,winRate\n";
    for (const ChshScanPoint& p : report.points) {
        out << CsvNumber(p.theta) << ',' << CsvNumber(p.s) << ',' << CsvNumber(p.winRate) << '\n';
    }
    return out.str();
}

namespace {

Json Shade(const Rgb& rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
    return text;
}

}  // namespace

std::string ExploreViewJson(const ExploreView& view) {
    Json json;
    json["model"] = std::string(ExploreModelName(view.model));
    json["reads"] = {{"angles", view.reads.angles},
                     {"weights", view.reads.setWeights},
                     {"dialog", view.reads.dialogChoices},
                     {"efficiency", view.reads.efficiency}};
    if (view.refusal) {
        json["refusal"] = {
            {"field", std::string(kExploreFieldNames[static_cast<size_t>(view.refusal->field)])},
            {"allZero", view.refusal->allZero},
            {"text", view.refusal->text}};
    } else {
        json["refusal"] = nullptr;
    }
    json["yourRate"] = view.yourRate;
    json["unlikeRate"] = Number(view.prediction.unlikeRate);
    json["floor"] = std::string(kFloorKindNames[static_cast<size_t>(view.floor)]);
    json["floorRate"] = Number(view.floorRate);
    json["setRates"] = Json::array();
    for (const double rate : view.setRates) {
        json["setRates"].push_back(Number(rate));
    }
    Json shades = Json::array();
    for (int l = 0; l < kSettingCount; ++l) {
        Json row = Json::array();
        for (int r = 0; r < kSettingCount; ++r) {
            row.push_back(
                {{"shade", Shade(view.pairShades[l][r])}, {"light", view.pairTextLight[l][r]}});
        }
        shades.push_back(std::move(row));
    }
    json["pairCells"] = std::move(shades);
    Json rows = Json::array();
    for (const ProofRow& row : view.proof.rows) {
        rows.push_back({{"unlike", row.unlike},
                        {"unlikeCount", row.unlikeCount},
                        {"weight", Number(row.weight)},
                        {"rate", Number(row.rate)}});
    }
    json["proof"] = {{"rows", std::move(rows)},
                     {"weight", Number(view.proof.weight)},
                     {"total", Number(view.proof.total)}};
    Json bars = Json::array();
    for (const CompareBar& bar : view.bars) {
        bars.push_back({{"kind", std::string(kBarKindNames[static_cast<size_t>(bar.kind)])},
                        {"rate", Number(bar.rate)}});
    }
    json["bars"] = std::move(bars);
    Json marks = Json::array();
    for (const ReferenceRate& mark : kScaleMarks) {
        marks.push_back({{"rate", mark.rate}, {"label", mark.label}});
    }
    json["scaleMarks"] = std::move(marks);
    json["theta"] = Number(view.theta);
    return json.dump() + "\n";
}

std::string ChshViewJson(const ChshView& view) {
    Json json;
    json["model"] = std::string(ExploreModelName(view.model));
    json["reads"] = {{"angles", view.reads.angles},
                     {"weights", view.reads.setWeights},
                     {"efficiency", view.reads.efficiency}};
    if (view.refusal) {
        json["refusal"] = {
            {"field", std::string(kExploreFieldNames[static_cast<size_t>(view.refusal->field)])},
            {"allZero", view.refusal->allZero},
            {"text", view.refusal->text}};
        json["S"] = nullptr;
    } else {
        json["refusal"] = nullptr;
        AddChshFiguresJson(json, view.prediction, view.model);
    }
    json["standing"] = std::string(kChshStandingNames[static_cast<size_t>(view.standing)]);
    const HumanText standingText = ChshStandingText(view.standing);
    const HumanText winRateText = ChshWinRateText();
    json["standingText"] = {{"ja", standingText.ja}, {"en", standingText.en}};
    json["winRateText"] = {{"ja", winRateText.ja}, {"en", winRateText.en}};
    json["gauge"] = Number(view.gauge);
    json["gaugeTop"] = kChshGaugeTop;
    json["gaugeMarks"] = {kChshLocalBound, kChshQuantumBound};
    json["winsBeyondLocal"] = view.winsBeyondLocal;
    Json cells = Json::array();
    for (int a = 0; a < kChshSettingCount; ++a) {
        Json row = Json::array();
        for (int b = 0; b < kChshSettingCount; ++b) {
            row.push_back({{"shade", Shade(view.correlationShades[a][b])},
                           {"light", view.correlationTextLight[a][b]}});
        }
        cells.push_back(std::move(row));
    }
    json["correlationCells"] = std::move(cells);
    json["strategyS"] = Json::array();
    for (const double s : view.strategyS) {
        json["strategyS"].push_back(Number(s));
    }
    json["theta"] = Number(view.theta);
    return json.dump() + "\n";
}

}  // namespace zavav
