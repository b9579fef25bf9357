#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "lab/batch.h"

namespace zavav {

// One batch as the charts draw it: its totals and, when they were kept, the
// unlike counts of its runs in seed order (for the convergence chart).
struct ChartInput {
    BatchResult result;
    std::vector<uint16_t> unlikeCounts;
};

// The charts overlay every input they are given, in order.
using ChartInputs = std::span<const ChartInput* const>;

// The three reference rates every rate chart marks: 1/2 (no hidden variables),
// 5/9 and 2/3 (hidden variables without and with the uniform sets).
struct ReferenceRate {
    double rate;
    const char* label;
};
inline constexpr ReferenceRate kReferenceRates[] = {
    {1.0 / 2, "1/2"}, {5.0 / 9, "5/9"}, {2.0 / 3, "2/3"}};

}  // namespace zavav
