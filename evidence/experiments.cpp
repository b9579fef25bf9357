#include "evidence/experiments.h"

#include "evidence/tail_bounds.h"
#include "numbers/read_number.h"

namespace zavav {

namespace {

// Each figure as its paper's abstract gives it.
constexpr ExperimentRecord kExperiments[] = {
    {
        .name = "Delft",
        .place = {"デルフト（オランダ）", "Delft, Netherlands"},
        .year = 2015,
        .citation = {.authors = "B. Hensen et al.",
                     .title = "Loophole-free Bell inequality violation using electron spins "
                              "separated by 1.3 kilometres",
                     .journal = "Nature",
                     .volume = "526",
                     .pages = "682–686",
                     .year = 2015,
                     .doi = "10.1038/nature15759"},
        .settingCount = 2,
        .inequality = Inequality::kChsh,
        .published =
            {.s = 2.42, .sError = 0.20, .p = 0.039, .pKind = PKind::kAtMostAllowingForMemory},
        // The 245 trials, ++ +− −+ −− at each pair of settings.
        .counts =
            PublishedCounts{
                .outcomes = {{{{{23, 3, 4, 23}, {33, 11, 5, 30}}},
                              {{{22, 10, 6, 24}, {4, 20, 21, 6}}}}},
                .source =
                    "“Comparison of CHSH and J for recent Bell experiments”, an R notebook on "
                    "RPubs after R. D. Gill's analysis "
                    "(pub.math.leidenuniv.nl/~gillrd/Peking/Peking_4.pdf), "
                    "rstudio-pubs-static.s3.amazonaws.com/"
                    "539770_a5f98d82519b49249a1f01d36fe5b073.html"},
    },
    {
        .name = "Munich",
        .place = {"ミュンヘン（ドイツ）", "Munich, Germany"},
        .year = 2017,
        .citation = {.authors = "W. Rosenfeld et al.",
                     .title = "Event-Ready Bell Test Using Entangled Atoms Simultaneously Closing "
                              "Detection and Locality Loopholes",
                     .journal = "Phys. Rev. Lett.",
                     .volume = "119",
                     .pages = "010402",
                     .year = 2017,
                     .doi = "10.1103/PhysRevLett.119.010402"},
        .settingCount = 2,
        .inequality = Inequality::kChsh,
        .published =
            {.s = 2.221, .sError = 0.033, .p = 2.57e-9, .pKind = PKind::kSignificanceLevel},
        .counts = std::nullopt,
    },
    {
        .name = "Vienna",
        .place = {"ウィーン（オーストリア）", "Vienna, Austria"},
        .year = 2015,
        .citation = {.authors = "M. Giustina et al.",
                     .title = "Significant-Loophole-Free Test of Bell’s Theorem with Entangled "
                              "Photons",
                     .journal = "Phys. Rev. Lett.",
                     .volume = "115",
                     .pages = "250401",
                     .year = 2015,
                     .doi = "10.1103/PhysRevLett.115.250401"},
        .settingCount = 2,
        .inequality = Inequality::kEberhard,
        .published = {.s = std::nullopt,
                      .sError = std::nullopt,
                      .p = 3.74e-31,
                      .pKind = PKind::kStatisticalAtMost},
        .counts = std::nullopt,
    },
    {
        .name = "Boulder",
        .place = {"ボールダー（アメリカ）", "Boulder, USA"},
        .year = 2015,
        .citation = {.authors = "L. K. Shalm et al.",
                     .title = "A strong loophole-free test of local realism",
                     .journal = "Phys. Rev. Lett.",
                     .volume = "115",
                     .pages = "250402",
                     .year = 2015,
                     .doi = "10.1103/PhysRevLett.115.250402"},
        .settingCount = 2,
        // Its abstract does not name the inequality; the Delft group's second paper
        // (Hensen et al., Sci. Rep. 6, 30289 (2016)) says the Vienna and Boulder tests
        // violated the CH–Eberhard inequality.
        .inequality = Inequality::kEberhard,
        .published = {.s = std::nullopt,
                      .sError = std::nullopt,
                      .p = 2.3e-7,
                      .pKind = PKind::kSmallestAdjustedForSettings},
        .counts = std::nullopt,
    },
};

}  // namespace

std::string PublishedSText(const PublishedFigures& published) {
    if (!published.s) {
        return {};
    }
    // S as the record holds it, in the fewest digits that give it back ("2.42").
    const std::string s = FormatGeneral(*published.s, 15);
    const size_t point = s.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(s.size() - point - 1);
    return published.sError ? s + " ± " + FixedDecimals(*published.sError, decimals) : s;
}

std::string CitationText(const Citation& c) {
    return std::string(c.authors) + ", “" + c.title + "”, " + c.journal + ' ' + c.volume + ", " +
           c.pages + " (" + std::to_string(c.year) + "), doi:" + c.doi;
}

std::string_view InequalityName(Inequality inequality) {
    return inequality == Inequality::kChsh ? "CHSH" : "Eberhard";
}

std::string_view PKindName(PKind kind) {
    switch (kind) {
        case PKind::kAtMostAllowingForMemory:
            return "at-most-allowing-for-memory";
        case PKind::kSignificanceLevel:
            return "significance-level";
        case PKind::kStatisticalAtMost:
            return "statistical-at-most";
        case PKind::kSmallestAdjustedForSettings:
            return "smallest-adjusted-for-settings";
    }
    return "";
}

HumanText PKindText(PKind kind) {
    switch (kind) {
        case PKind::kAtMostAllowingForMemory:
            return {"以下（装置の記憶を許しても）",
                    "at most, even allowing for memory in the devices"};
        case PKind::kSignificanceLevel:
            return {"未満（局所実在論を退ける有意水準）",
                    "below: the significance level at which local realism is refuted"};
        case PKind::kStatisticalAtMost:
            return {"以下（局所実在論のもとでの純粋に統計的な確率）",
                    "at most: the purely statistical probability under local realism"};
        case PKind::kSmallestAdjustedForSettings:
            return {"データの組のうち最小（局所モデルが観測方法をどれだけ予測できたかで補正）",
                    "the smallest of the data sets, adjusted for how well a local model could "
                    "predict the settings"};
    }
    return {"", ""};
}

std::span<const ExperimentRecord> Experiments() {
    return kExperiments;
}

CountsFindings FindingsOf(const ChshTable<OutcomeCounts>& outcomes) {
    ChshTable<uint64_t> trials = {};
    ChshTable<uint64_t> unlike = {};
    for (int a = 0; a < kChshSettingCount; ++a) {
        for (int b = 0; b < kChshSettingCount; ++b) {
            const OutcomeCounts& o = outcomes[a][b];
            trials[a][b] = o[0] + o[1] + o[2] + o[3];
            unlike[a][b] = o[1] + o[2];
        }
    }
    CountsFindings findings;
    findings.estimate = EstimateChsh(trials, unlike);
    findings.localTail = ChshLocalTail(findings.estimate.trials, findings.estimate.wins);
    return findings;
}

std::optional<CountsFindings> FindingsOf(const ExperimentRecord& record) {
    if (!record.counts) {
        return std::nullopt;
    }
    return FindingsOf(record.counts->outcomes);
}

}  // namespace zavav
