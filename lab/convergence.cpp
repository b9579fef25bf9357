#include "lab/convergence.h"

#include "lab/rate_spread.h"

namespace zavav {

std::vector<ConvergencePoint> ConvergencePoints(std::span<const uint16_t> unlikeCounts) {
    std::vector<ConvergencePoint> points;
    const uint64_t total = unlikeCounts.size();
    UnlikeSums sums;
    double nextShown = 1;
    constexpr double kStep = 1.0232929922807541;  // 10^(1/100)
    for (uint64_t n = 1; n <= total; ++n) {
        const uint64_t k = unlikeCounts[n - 1];
        sums.runs = n;
        sums.sum += k;
        sums.squares += k * k;
        if (static_cast<double>(n) < nextShown && n != total) {
            continue;
        }
        while (nextShown <= static_cast<double>(n)) {
            nextShown = n < 100 ? static_cast<double>(n + 1) : nextShown * kStep;
        }
        const RateSpread spread = SpreadOf(sums);
        points.push_back(
            {n, spread.mean, spread.mean - spread.ci95Half, spread.mean + spread.ci95Half});
    }
    return points;
}

}  // namespace zavav
