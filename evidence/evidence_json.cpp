#include "evidence/evidence_json.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "evidence/experiments.h"

namespace zavav {

namespace {

using Json = nlohmann::ordered_json;

Json OptionalNumber(const std::optional<double>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json RecordJson(const ExperimentRecord& r) {
    const std::optional<CountsFindings> f = FindingsOf(r);
    Json json;
    json["name"] = r.name;
    json["place"] = r.place.en;
    json["year"] = r.year;
    json["settings"] = r.settingCount;
    json["inequality"] = r.inequality ? Json(InequalityName(*r.inequality)) : Json(nullptr);
    json["trials"] = f ? Json(f->estimate.trials) : Json(nullptr);
    json["S"] = f ? Json(f->estimate.s) : Json(nullptr);
    json["SError"] = f ? Json(f->estimate.sError) : Json(nullptr);
    json["wins"] = f ? Json(f->estimate.wins) : Json(nullptr);
    json["localTail"] = f ? Json(f->localTail) : Json(nullptr);
    json["published"] = {{"S", OptionalNumber(r.published.s)},
                         {"SError", OptionalNumber(r.published.sError)},
                         {"P", r.published.p},
                         {"PKind", PKindName(r.published.pKind)}};
    Json counts = nullptr;
    if (r.counts) {
        counts = Json::array();
        for (int a = 0; a < kChshSettingCount; ++a) {
            for (int b = 0; b < kChshSettingCount; ++b) {
                const OutcomeCounts& o = r.counts->outcomes[a][b];
                // Settings from 0, as the two-setting commands number them (A0, B1).
                counts.push_back({{"left", a},
                                  {"right", b},
                                  {"++", o[0]},
                                  {"+-", o[1]},
                                  {"-+", o[2]},
                                  {"--", o[3]}});
            }
        }
    }
    json["counts"] = counts;
    json["source"] = {{"paper", CitationText(r.citation)},
                      {"doi", r.citation.doi},
                      {"counts", r.counts ? Json(r.counts->source) : Json(nullptr)}};
    return json;
}

}  // namespace

std::string EvidenceJson() {
    Json experiments = Json::array();
    for (const ExperimentRecord& r : Experiments()) {
        experiments.push_back(RecordJson(r));
    }
    return Json{{"experiments", experiments}}.dump(2) + "\n";
}

std::string EvidenceTableJson(const EvidenceTable& table) {
    Json rows = Json::array();
    for (const EvidenceRow& row : table.rows) {
        rows.push_back({{"left", row.left},
                        {"right", row.right},
                        {"outcomes", row.outcomes},
                        {"trials", row.trials},
                        {"alike", row.alike},
                        {"unlike", row.unlike},
                        {"correlation", row.correlation},
                        {"subtracted", row.subtracted},
                        {"winsAlike", row.winsAlike},
                        {"wins", row.wins}});
    }
    Json json = {{"name", table.record->name}, {"rows", std::move(rows)},     {"S", table.s},
                 {"SError", table.sError},     {"trials", table.trials},      {"wins", table.wins},
                 {"winRate", table.winRate},   {"localTail", table.localTail}};
    return json.dump();
}

std::string LuckChartJson(const LuckChart& chart) {
    Json wins = Json::array();
    Json chances = Json::array();
    for (const LuckBar& bar : chart.bars) {
        wins.push_back(bar.wins);
        chances.push_back(bar.chance);
    }
    Json json = {{"trials", chart.trials},
                 {"mark", chart.mark},
                 {"tail", chart.tail},
                 {"mean", chart.mean},
                 {"spread", chart.spread},
                 {"wins", std::move(wins)},
                 {"chances", std::move(chances)},
                 {"chanceTop", chart.chanceTop},
                 {"chanceStep", chart.chanceStep},
                 {"winsStep", chart.winsStep}};
    return json.dump();
}

std::string LuckHistogramJson(const LuckHistogramView& view) {
    Json from = Json::array();
    Json runs = Json::array();
    for (const LuckHistogramBar& bar : view.bars) {
        from.push_back(bar.from);
        runs.push_back(bar.runs);
    }
    Json json = {{"low", view.low},
                 {"high", view.high},
                 {"step", view.step},
                 {"binWidth", view.binWidth},
                 {"from", std::move(from)},
                 {"runs", std::move(runs)},
                 {"tallest", view.tallest},
                 {"mark", view.mark},
                 {"totalRuns", view.runs},
                 {"memory", view.memory},
                 {"atLeastMark", view.atLeastMark},
                 {"shareAtLeastMark", view.shareAtLeastMark}};
    return json.dump();
}

}  // namespace zavav
