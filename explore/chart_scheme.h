#pragma once

#include <algorithm>
#include <cmath>
#include <span>

#include "explore/predict.h"
#include "sim/choices.h"

namespace zavav {

// How every chart of rates looks, on the desktop and on the page alike: the colours
// of the models, the reference lines' colour, the rates always shown and the ranges
// around the data. The desktop's charts read these; the page's bindings hand them on.

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// Each model and set choice keeps its colour on every chart: no hidden variables red,
// hidden variables without the uniform sets blue, with them green.
inline constexpr Rgb kQuantumRgb = {0xD6, 0x27, 0x28};
inline constexpr Rgb kSetsExcludedRgb = {0x1F, 0x77, 0xB4};
inline constexpr Rgb kSetsIncludedRgb = {0x2C, 0xA0, 0x2C};
constexpr Rgb ChoicesRgb(const RunChoices& choices) {
    if (choices.model == Model::kQuantum) {
        return kQuantumRgb;
    }
    return choices.sets == Sets::kExcluded ? kSetsExcludedRgb : kSetsIncludedRgb;
}

// The scan's lines: the singlet in the quantum colour, the best local rate in the
// instruction sets', and the region where the singlet breaks the bound.
inline constexpr Rgb kLocalRgb = kSetsExcludedRgb;
inline constexpr Rgb kBreakRgb = {0xFF, 0x7F, 0x0E};
inline constexpr int kBreakAlpha = 90;

// The detection chart's lines: the best cheat in the local models' colour, the
// threshold as the explorer marks it under its efficiency slider, the efficiency shown.
inline constexpr Rgb kCheatRgb = kLocalRgb;
inline constexpr Rgb kThresholdRgb = {0xB0, 0x50, 0x00};
inline constexpr Rgb kMarkRgb = {0x40, 0x40, 0x40};

// The explorer's three settings on each side, in the directions' figure.
inline constexpr Rgb kSettingRgb[] = {kQuantumRgb, kSetsIncludedRgb, kSetsExcludedRgb};

// The comparison's bars of the reference rates; the shown model's bar takes the local
// models' colour, the singlet's the quantum colour.
inline constexpr Rgb kReferenceBarRgb = {0x90, 0x90, 0x90};

// The dashed reference lines and the labels that name them.
inline constexpr Rgb kReferenceLineRgb = {0x50, 0x50, 0x50};
inline constexpr Rgb kReferenceLabelRgb = {0x40, 0x40, 0x40};
// A batch's histogram bars and the 95 % band of its mean, over the white plot.
inline constexpr int kHistogramFillAlpha = 80;
inline constexpr int kBandAlpha = 60;

// The rates every chart of rates shows at the least, so that the reference rates
// always show; the data may widen the range.
inline constexpr double kShownRateLow = 0.45;
inline constexpr double kShownRateHigh = 0.70;

struct RateRange {
    double low = 0;
    double high = 1;
};

// A rate axis's labels: every 0.05, every 0.1 once the range is wider than 0.3.
inline constexpr double kRateTickNarrow = 0.05;
inline constexpr double kRateTickWide = 0.1;
inline constexpr double kRateTickWideOver = 0.3;
constexpr double RateTickStep(RateRange range) {
    return range.high - range.low > kRateTickWideOver ? kRateTickWide : kRateTickNarrow;
}

// The bars a histogram draws for runs whose unlike counts run from `lowest` to
// `highest`: one empty bar more on either side, within 0 to `trials`.
struct CountBars {
    int first = 0;
    int last = 0;
};
constexpr CountBars HistogramBars(int lowest, int highest, int trials) {
    return {std::max(lowest - 1, 0), std::min(highest + 1, trials)};
}

// The histogram's rates for a batch whose bars run from the unlike count `first` to
// `last` (of `trials`): the shown rates widened to the bars' edges, out to fiftieths.
// Of several batches the union of their ranges is the range of their union; with
// none, the range of no bars.
inline RateRange HistogramRange(double low, double high) {
    return {std::floor(std::min(low, kShownRateLow) * 50) / 50,
            std::ceil(std::max(high, kShownRateHigh) * 50) / 50};
}
inline RateRange HistogramRange(int first, int last, int trials) {
    return HistogramRange((first - 0.5) / trials, (last + 0.5) / trials);
}
inline RateRange HistogramRangeOfNoBars() { return HistogramRange(kShownRateLow, kShownRateHigh); }

inline RateRange Union(RateRange a, RateRange b) {
    return {std::min(a.low, b.low), std::max(a.high, b.high)};
}

// The convergence chart's rates for a band from `low` to `high`: the shown rates
// widened to the band, out to twentieths, within 0 to 1. Unions as above.
inline RateRange ConvergenceRange(double low, double high) {
    return {std::max(0.0, std::floor(std::min(low, kShownRateLow) * 20) / 20),
            std::min(1.0, std::ceil(std::max(high, kShownRateHigh) * 20) / 20)};
}

// The scan's rates: whole tenths around both lines, at least a tenth apart, within 0
// to 1; 0 to 1 when there are no points.
inline RateRange ScanRateRange(std::span<const ScanPoint> points) {
    if (points.empty()) {
        return {};
    }
    double low = 1;
    double high = 0;
    for (const ScanPoint& p : points) {
        low = std::min({low, p.quantum, p.bestLocal});
        high = std::max({high, p.quantum, p.bestLocal});
    }
    low = std::max(0.0, std::floor(low * 10 - 1e-9) / 10);
    high = std::min(1.0, std::ceil(high * 10 + 1e-9) / 10);
    if (high - low < 0.1) {
        high = std::min(1.0, low + 0.1);
        low = high - 0.1;
    }
    return {low, high};
}

}  // namespace zavav
