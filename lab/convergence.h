#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zavav {

// The mean rate of the first n runs with its 95 % interval (mean -/+ 1.96 sd/sqrt(n),
// sd the sample standard deviation of those n runs; the interval is the mean itself
// for n = 1), by the lab's formula (lab/rate_spread.h): the last point is the
// batch's summary.
struct ConvergencePoint {
    uint64_t runs;
    double mean;
    double low;
    double high;
};

// Points at every n up to 100, then about 100 per decade, always ending at the
// last run: enough for a smooth line on a log axis without a point per run.
// The sums are exact integers, so the points do not drift over a million runs.
std::vector<ConvergencePoint> ConvergencePoints(std::span<const uint16_t> unlikeCounts);

}  // namespace zavav
