#include "cli/report.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>

namespace zavav {

const char* ModelName(Model model) {
    return model == Model::kQuantum ? "quantum" : "hidden";
}

const char* SetsName(Sets sets) {
    return sets == Sets::kExcluded ? "excluded" : "all";
}

void FormatRate(double rate, char* text, int size) {
    std::snprintf(text, size, "%.*g", 15, rate);
}

void WriteResultsText(std::ostream& out, const RunRequest& request, const RunResults& results) {
    char rate[32];
    FormatRate(results.unlikeRate, rate, sizeof rate);
    out << "seed            " << request.seed << '\n'
        << "model           " << ModelName(request.choices.model) << '\n'
        << "sets            " << SetsName(request.choices.sets) << '\n'
        << "commonCounts    " << results.commonCounts.View() << '\n'
        << "measureLCounts  " << results.measureLCounts.View() << '\n'
        << "measureRCounts  " << results.measureRCounts.View() << '\n'
        << "unlikeCount     " << results.unlikeCount.View() << '\n'
        << "unlikeRate      " << rate << '\n';
}

void WriteResultsJson(std::ostream& out, const RunRequest& request, const RunResults& results) {
    char rate[32];
    FormatRate(results.unlikeRate, rate, sizeof rate);
    nlohmann::ordered_json json;
    json["seed"] = request.seed;
    json["model"] = ModelName(request.choices.model);
    json["sets"] = SetsName(request.choices.sets);
    json["commonCounts"] = std::string(results.commonCounts.View());
    json["measureLCounts"] = std::string(results.measureLCounts.View());
    json["measureRCounts"] = std::string(results.measureRCounts.View());
    json["unlikeCount"] = std::string(results.unlikeCount.View());
    json["unlikeRate"] = rate;
    out << json.dump(2) << '\n';
}

namespace {

constexpr const char* kColumns[] = {"trial", "common", "measureL", "measureR", "varL",
                                    "varR",  "spinL",  "spinR",    "unlike"};
constexpr int kColumnCount = 9;

// One row's cells; the quantum model never writes common, varL and varR, so those
// stay empty rather than showing another run's values.
void RowCells(const TrialTable& t, bool quantum, int i, std::string (&cells)[kColumnCount]) {
    auto value = [](int v) { return std::to_string(v); };
    cells[0] = value(i);
    cells[1] = quantum ? "" : value(t.common[i]);
    cells[2] = value(t.measureL[i]);
    cells[3] = value(t.measureR[i]);
    cells[4] = quantum ? "" : value(t.varL[i]);
    cells[5] = quantum ? "" : value(t.varR[i]);
    cells[6] = value(t.spinL[i]);
    cells[7] = value(t.spinR[i]);
    cells[8] = value(t.unlike[i]);
}

}  // namespace

void WriteTableCsv(std::ostream& out, const RunRequest& request, const TrialTable& table) {
    const bool quantum = request.choices.model == Model::kQuantum;
    for (int c = 0; c < kColumnCount; ++c) {
        out << (c ? "," : "") << kColumns[c];
    }
    out << '\n';
    std::string cells[kColumnCount];
    for (int i = 0; i < kTrialCount; ++i) {
        RowCells(table, quantum, i, cells);
        for (int c = 0; c < kColumnCount; ++c) {
            out << (c ? "," : "") << cells[c];
        }
        out << '\n';
    }
}

void WriteTableText(std::ostream& out, const RunRequest& request, const TrialTable& table) {
    const bool quantum = request.choices.model == Model::kQuantum;
    out << "# seed " << request.seed << ", model " << ModelName(request.choices.model) << ", sets "
        << SetsName(request.choices.sets) << '\n';
    char line[160];
    auto row = [&](const std::string(&cells)[kColumnCount]) {
        int length = 0;
        for (int c = 0; c < kColumnCount; ++c) {
            length += std::snprintf(line + length, sizeof line - length, c ? " %8s" : "%5s",
                                    cells[c].c_str());
        }
        out << line << '\n';
    };
    std::string cells[kColumnCount];
    for (int c = 0; c < kColumnCount; ++c) {
        cells[c] = kColumns[c];
    }
    row(cells);
    for (int i = 0; i < kTrialCount; ++i) {
        RowCells(table, quantum, i, cells);
        row(cells);
    }
}

}  // namespace zavav
