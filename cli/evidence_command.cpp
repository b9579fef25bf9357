#include "cli/evidence_command.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/help_texts.h"
#include "cli/human_text.h"
#include "evidence/evidence_json.h"
#include "evidence/experiments.h"
#include "evidence/tail_bounds.h"
#include "lab/local_tail.h"
#include "sim/reference_rates.h"
#include "numbers/read_number.h"

namespace zavav {

namespace {

using Json = nlohmann::ordered_json;

constexpr HumanText kEvidenceRecordHeading = CatalogueWord("%1、%2 年");
constexpr HumanText kEvidenceInequalityRow{"不等式", "Inequality"};
constexpr HumanText kEvidenceTrialsRow = CatalogueWord("試行回数");
constexpr HumanText kEvidenceWonRow{"ゲームに勝った回数", "Games won"};
constexpr HumanText kEvidencePublishedSRow{"論文の S", "Published S"};
constexpr HumanText kEvidencePublishedPRow{"論文の P", "Published P"};
constexpr HumanText kEvidencePaperRow{"論文", "Paper"};
constexpr HumanText kEvidenceCountsRow{"数の出典", "Counts from"};
constexpr HumanText kEvidenceWonValue{"%2 回中 %1 回", "%1 of %2"};
constexpr HumanText kEvidencePValue = CatalogueWord("%1：%2");
constexpr HumanText kEvidenceTailNote{
    "局所モデルでの確率：観測方法が自由に等しい確率で選ばれ、どの試行でも両側で結果が出る"
    "とき、局所モデルが同じ回数以上ゲームに勝つ確率の上限 P(X ≥ 勝った回数 | 試行回数, "
    "3/4)。S、勝った回数とこの確率は、観測方法の組み合わせごとの数から求めた",
    "Chance if local: the highest chance a local model with free, uniform settings, and an "
    "outcome on both sides in every trial, has of winning as many games or more, P(X ≥ games "
    "won | trials, 3/4). S, the games won and this chance come from the counts per pair of "
    "settings"};
constexpr HumanText kEvidenceChshTrialsNote{
    "S = %1 なら、%2 回以上の試行でこの確率は %3 以下になる",
    "At S = %1, %2 trials or more make it %3 or less"};
constexpr HumanText kEvidenceThreeSettingTrialsNote{
    "観測方法が 3 つの実験で異スピンの割合が %1 なら、%2 回以上の試行で P(X ≤ 異スピン | "
    "試行回数, 5/9) は %3 以下になる",
    "With three settings at an unlike rate of %1, %2 trials or more make P(X ≤ unlike | "
    "trials, 5/9) %3 or less"};

// The examples of the notes: the Delft paper's S = 2.4 and P = 0.001, and the rate of
// the model without hidden variables.
constexpr double kEvidenceExampleS = 2.4;
constexpr double kEvidenceExampleCertainty = 0.001;

constexpr const char* kEvidenceUnknown = "-";

std::string EvidenceNumber(double value, int digits) {
    return FormatGeneral(value, digits);
}

std::string WithError(double value, double error, int digits) {
    return EvidenceNumber(value, digits) + " ± " + EvidenceNumber(error, 3);
}

std::string CsvNumber(const std::optional<double>& value) {
    return value ? Json(*value).dump() : "";
}

void WriteCsv(std::ostream& out) {
    out << "name,year,trials,S,wins,localTail,publishedS,publishedSError,publishedP,PKind,doi\n";
    for (const ExperimentRecord& r : Experiments()) {
        const std::optional<CountsFindings> f = FindingsOf(r);
        out << r.name << ',' << r.year << ',' << (f ? std::to_string(f->estimate.trials) : "")
            << ',' << CsvNumber(f ? std::optional(f->estimate.s) : std::nullopt) << ','
            << (f ? std::to_string(f->estimate.wins) : "") << ','
            << CsvNumber(f ? std::optional(f->localTail) : std::nullopt) << ','
            << CsvNumber(r.published.s) << ',' << CsvNumber(r.published.sError) << ','
            << CsvNumber(r.published.p) << ',' << PKindName(r.published.pKind) << ','
            << r.citation.doi << '\n';
    }
}

void WriteText(std::ostream& out, UiLanguage language) {
    bool first = true;
    for (const ExperimentRecord& r : Experiments()) {
        const std::optional<CountsFindings> f = FindingsOf(r);
        const auto& p = r.published;
        if (!first) {
            out << '\n';
        }
        first = false;
        out << Fill(kEvidenceRecordHeading.In(language),
                    {r.place.In(language), std::to_string(r.year)})
            << '\n';
        const auto label = [language](const HumanText& text) { return text.In(language); };
        std::vector<std::vector<std::string>> rows = {
            {label(kEvidenceInequalityRow),
             r.inequality ? std::string(InequalityName(*r.inequality)) : kEvidenceUnknown},
            {label(kEvidenceTrialsRow), f ? std::to_string(f->estimate.trials) : kEvidenceUnknown},
            {"S", f ? WithError(f->estimate.s, f->estimate.sError, 6) : kEvidenceUnknown},
            {label(kEvidenceWonRow),
             f ? Fill(kEvidenceWonValue.In(language),
                      {std::to_string(f->estimate.wins), std::to_string(f->estimate.trials)})
               : kEvidenceUnknown},
            {label(kChanceIfLocalLabel), f ? EvidenceNumber(f->localTail, 3) : kEvidenceUnknown},
            {label(kEvidencePublishedSRow), p.s ? PublishedSText(p) : kEvidenceUnknown},
            {label(kEvidencePublishedPRow),
             Fill(kEvidencePValue.In(language),
                  {EvidenceNumber(p.p, 3), PKindText(p.pKind).In(language)})},
            {label(kEvidencePaperRow), CitationText(r.citation)},
            {label(kEvidenceCountsRow), r.counts ? r.counts->source : kEvidenceUnknown},
        };
        WriteColumns(out, rows);
    }
    out << '\n' << kEvidenceTailNote.In(language) << '\n';
    if (const std::optional<uint64_t> n =
            ChshTrialsNeeded(kEvidenceExampleS, kEvidenceExampleCertainty)) {
        out << Fill(kEvidenceChshTrialsNote.In(language),
                    {EvidenceNumber(kEvidenceExampleS, 3), std::to_string(*n),
                     EvidenceNumber(kEvidenceExampleCertainty, 3)})
            << '\n';
    }
    const double rate = kQuantumReference.rate;
    if (const std::optional<uint64_t> n =
            ThreeSettingTrialsNeeded(rate, kEvidenceExampleCertainty)) {
        out << Fill(kEvidenceThreeSettingTrialsNote.In(language),
                    {kQuantumReference.label, std::to_string(*n),
                     EvidenceNumber(kEvidenceExampleCertainty, 3)})
            << '\n';
    }
}

}  // namespace

EvidenceCommand::EvidenceCommand(CLI::App& app, UiLanguage language) : m_language(language) {
    m_evidence = app.add_subcommand("evidence", kEvidenceHelp.In(language));
    CLI::Option* json = m_evidence->add_flag("--json", m_json, kExploreJsonHelp.In(language));
    CLI::Option* csv = m_evidence->add_flag("--csv", m_csv, kEvidenceCsvHelp.In(language));
    json->excludes(csv);
}

bool EvidenceCommand::Parsed() const {
    return m_evidence->parsed();
}

int EvidenceCommand::Run(std::ostream& out) const {
    if (m_json) {
        out << EvidenceJson();
    } else if (m_csv) {
        WriteCsv(out);
    } else {
        WriteText(out, m_language);
    }
    return 0;
}

}  // namespace zavav
