#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "sim/trial_table.h"

namespace zavav {

// Exact integer sums over runs' unlike counts k (0..1000): the number of runs, the sum
// of k and the sum of k squared. They are the same whatever order the runs were added
// in, so the figures computed from them are too.
struct UnlikeSums {
    uint64_t runs = 0;
    uint64_t sum = 0;
    unsigned __int128 squares = 0;
};

// The mean of the runs' unlike rates k / 1000 and, from two runs on, their sample
// standard deviation sd and the half width 1.96 * sd / sqrt(runs) of the 95 % interval
// around the mean (0 without a deviation). The one formula of the lab's summary and of
// the convergence chart.
struct RateSpread {
    double mean = 0;
    std::optional<double> stddev;
    double ci95Half = 0;
};

inline RateSpread SpreadOf(const UnlikeSums& sums) {
    RateSpread spread;
    if (sums.runs == 0) {
        return spread;
    }
    const uint64_t n = sums.runs;
    spread.mean = static_cast<double>(sums.sum) / (static_cast<double>(n) * kTrialCount);
    if (n > 1) {
        // n * sum of squares - sum^2 is exact in 128 bits and never negative.
        const unsigned __int128 squares =
            sums.squares * n - static_cast<unsigned __int128>(sums.sum) * sums.sum;
        const double variance =
            static_cast<double>(squares) / (static_cast<double>(n) * static_cast<double>(n - 1));
        const double stddev = std::sqrt(variance) / kTrialCount;
        spread.stddev = stddev;
        spread.ci95Half = 1.96 * stddev / std::sqrt(static_cast<double>(n));
    }
    return spread;
}

}  // namespace zavav
