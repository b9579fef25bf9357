#include "evidence/evidence_view.h"

#include <algorithm>
#include <cmath>

#include "evidence/tail_bounds.h"
#include "stats/binomial.h"
#include "sim/reference_rates.h"

namespace zavav {

namespace {

// The best local strategy's chance of winning a trial with uniform settings.
constexpr double kLocalWin = 0.75;

// The spread of S from n trials of the eight strategies at S = 2: each pair of settings
// about n/4 trials, each E = ±1/2, so Var S ≈ 4 · (1 − 1/4) / (n/4) = 12/n.
double LuckSpread(uint64_t trials) {
    return std::sqrt(12.0 / static_cast<double>(trials));
}

// The nice value at or above x: 1, 2 or 5 times a power of ten.
double NiceAbove(double x) {
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * power >= x * (1 - 1e-12)) {
            return m * power;
        }
    }
    return 10 * power;
}

}  // namespace

double NiceStep(double span, int most) {
    if (!(span > 0) || most < 1) {
        return 1;
    }
    return NiceAbove(span / most);
}

EvidenceTable MakeEvidenceTable() {
    EvidenceTable table;
    for (const ExperimentRecord& record : Experiments()) {
        if (record.counts) {
            table.record = &record;
            break;
        }
    }
    const ChshTable<OutcomeCounts>& outcomes = table.record->counts->outcomes;
    for (int a = 0; a < kChshSettingCount; ++a) {
        for (int b = 0; b < kChshSettingCount; ++b) {
            EvidenceRow& row = table.rows[a * kChshSettingCount + b];
            const OutcomeCounts& o = outcomes[a][b];
            row.left = a;
            row.right = b;
            row.outcomes = o;
            row.alike = o[0] + o[3];
            row.unlike = o[1] + o[2];
            row.trials = row.alike + row.unlike;
            row.correlation = (static_cast<double>(row.alike) - static_cast<double>(row.unlike)) /
                              static_cast<double>(row.trials);
            row.subtracted = a == 1 && b == 1;
            row.winsAlike = ChshWins(a, b, true);
            row.wins = row.winsAlike ? row.alike : row.unlike;
        }
    }
    const CountsFindings findings = FindingsOf(outcomes);
    table.s = findings.estimate.s;
    table.sError = findings.estimate.sError;
    table.trials = findings.estimate.trials;
    table.wins = findings.estimate.wins;
    table.winRate = static_cast<double>(table.wins) / static_cast<double>(table.trials);
    table.localTail = findings.localTail;
    return table;
}

LuckChart MakeLuckChart(const EvidenceTable& table, uint64_t trials) {
    LuckChart chart;
    chart.trials = std::max<uint64_t>(trials, 1);
    const double n = static_cast<double>(chart.trials);
    // ⌈n · wins / trials⌉ in whole numbers: the experiment's own wins at its own n.
    chart.mark = (chart.trials * table.wins + table.trials - 1) / table.trials;
    chart.tail = BinomialUpperTail(chart.trials, chart.mark, kLocalWin);
    chart.mean = kLocalWin * n;
    chart.spread = std::sqrt(n * kLocalWin * (1 - kLocalWin));
    const double low = std::max(0.0, std::floor(chart.mean - 5 * chart.spread));
    const double high =
        std::min(n, std::max(std::ceil(chart.mean + 5 * chart.spread),
                             static_cast<double>(chart.mark) + std::ceil(chart.spread)));
    double tallest = 0;
    for (auto k = static_cast<uint64_t>(low); k <= static_cast<uint64_t>(high); ++k) {
        const double chance = BinomialChance(chart.trials, k, kLocalWin);
        chart.bars.push_back({k, chance, k >= chart.mark});
        tallest = std::max(tallest, chance);
    }
    chart.chanceStep = NiceStep(tallest * 1.1, 5);
    chart.chanceTop = std::ceil(tallest * 1.1 / chart.chanceStep) * chart.chanceStep;
    chart.winsStep = static_cast<uint64_t>(std::max(1.0, NiceStep(high - low, 8)));
    return chart;
}

ChshLuckRequest MakeLuckRequest(const EvidenceTable& table, uint64_t trials, uint64_t budget,
                                uint64_t seed, bool memory) {
    ChshLuckRequest request;  // the eight strategies at S = 2, alike
    request.memory = memory;
    request.trialsPerRun = std::max<uint64_t>(trials, 1);
    request.runs = std::clamp<uint64_t>(budget / request.trialsPerRun, 1, kMaxLuckRuns);
    request.seed = seed;
    request.mark = table.s;
    // Bins narrow enough to show the spread's shape, wide enough that the few values S
    // takes from so few trials do not comb the histogram.
    const double n = static_cast<double>(request.trialsPerRun);
    request.binWidth = NiceAbove(std::max(LuckSpread(request.trialsPerRun) / 6, 8 / n));
    request.binWidth = std::min(request.binWidth, 0.5);
    return request;
}

LuckHistogramView MakeLuckHistogram(const ChshLuck& luck, double mark) {
    LuckHistogramView view;
    view.binWidth = luck.binWidth;
    view.mark = mark;
    view.runs = luck.runs;
    view.atLeastMark = luck.atLeastMark;
    view.memory = luck.memory;
    view.shareAtLeastMark =
        luck.runs > 0 ? static_cast<double>(luck.atLeastMark) / static_cast<double>(luck.runs) : 0;
    const double spread = LuckSpread(std::max<uint64_t>(luck.trialsPerRun, 1));
    const double lowest = kChshLocalBound - 5 * spread;
    const double highest = std::max(kChshLocalBound + 5 * spread, mark + spread);
    view.step = NiceStep(highest - lowest, 6);
    view.low = std::max(kLuckLowestS, std::floor(lowest / view.step) * view.step);
    view.high = std::min(kLuckHighestS, std::ceil(highest / view.step) * view.step);
    for (size_t k = 0; k < luck.bins.size(); ++k) {
        const double from = kLuckLowestS + static_cast<double>(k) * luck.binWidth;
        if (from + luck.binWidth <= view.low || from >= view.high) {
            continue;
        }
        view.bars.push_back({from, luck.bins[k], from >= mark});
        view.tallest = std::max(view.tallest, luck.bins[k]);
    }
    return view;
}

}  // namespace zavav
