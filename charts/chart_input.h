#pragma once

#include <span>

#include "lab/batch_record.h"

namespace zavav {

// The charts overlay every batch they are given, in order.
using ChartInputs = std::span<const BatchRecord* const>;

// The three reference rates every rate chart marks: 1/2 (no hidden variables),
// 5/9 and 2/3 (hidden variables without and with the uniform sets).
struct ReferenceRate {
    double rate;
    const char* label;
};
inline constexpr ReferenceRate kReferenceRates[] = {
    {1.0 / 2, "1/2"}, {5.0 / 9, "5/9"}, {2.0 / 3, "2/3"}};

}  // namespace zavav
