#include "charts/convergence.h"

#include <cmath>

#include "sim/trial_table.h"

namespace zavav {

std::vector<ConvergencePoint> ConvergencePoints(std::span<const uint16_t> unlikeCounts) {
    std::vector<ConvergencePoint> points;
    const uint64_t total = unlikeCounts.size();
    uint64_t sum = 0;
    unsigned __int128 squares = 0;
    double nextShown = 1;
    constexpr double kStep = 1.0232929922807541;  // 10^(1/100)
    for (uint64_t n = 1; n <= total; ++n) {
        const uint64_t k = unlikeCounts[n - 1];
        sum += k;
        squares += k * k;
        if (static_cast<double>(n) < nextShown && n != total) {
            continue;
        }
        while (nextShown <= static_cast<double>(n)) {
            nextShown = n < 100 ? static_cast<double>(n + 1) : nextShown * kStep;
        }
        const double mean = static_cast<double>(sum) / static_cast<double>(n) / kTrialCount;
        double half = 0;
        if (n > 1) {
            // n * sum of squares - sum^2 is exact in 128 bits and never negative.
            const unsigned __int128 spread =
                n * squares - static_cast<unsigned __int128>(sum) * sum;
            const double variance = static_cast<double>(spread) /
                                    (static_cast<double>(n) * static_cast<double>(n - 1)) /
                                    (double(kTrialCount) * kTrialCount);
            half = 1.96 * std::sqrt(variance / static_cast<double>(n));
        }
        points.push_back({n, mean, mean - half, mean + half});
    }
    return points;
}

}  // namespace zavav
