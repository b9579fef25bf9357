#pragma once

#include <cstdint>
#include <vector>

#include "lab/batch.h"

namespace zavav {

// A batch as the front ends keep it: its totals and, when they were kept, the
// unlike counts of its runs in seed order (what the convergence of the mean is
// drawn from).
struct BatchRecord {
    BatchResult result;
    std::vector<uint16_t> unlikeCounts;
};

// A batch of up to this many runs keeps every run's count (2 bytes a run); a larger
// one keeps only its totals.
inline constexpr uint64_t kMaxKeptRunCounts = 1'000'000;

}  // namespace zavav
