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

template <typename T>
Json Table(const PairTable<T>& table) {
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

// The cheat's parts: each side's answer at settings 1 to 3 ("up", "down" or "none"
// for no click) and the part's share of the pairs.
Json StrategyJson(const std::vector<CheatPart>& parts) {
    static constexpr const char* kAnswers[] = {"up", "down", "none"};
    Json list = Json::array();
    for (const CheatPart& part : parts) {
        Json left = Json::array();
        Json right = Json::array();
        for (int k = 0; k < kSettingCount; ++k) {
            left.push_back(kAnswers[part.left[k]]);
            right.push_back(kAnswers[part.right[k]]);
        }
        list.push_back(
            Json{{"left", std::move(left)}, {"right", std::move(right)}, {"weight", part.weight}});
    }
    return list;
}

}  // namespace

std::array<double, kInstructionSetCount> NormalisedSetWeights(const Experiment& e) {
    double sum = 0;
    for (const double w : e.setWeights) {
        sum += w;
    }
    std::array<double, kInstructionSetCount> weights;
    for (int s = 0; s < kInstructionSetCount; ++s) {
        weights[s] = e.setWeights[s] / sum;
    }
    return weights;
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

}  // namespace zavav
