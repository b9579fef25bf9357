#pragma once

#include <span>

#include "sim/reference_rates.h"
#include "lab/batch_record.h"

namespace zavav {

// The charts overlay every batch they are given, in order.
using ChartInputs = std::span<const BatchRecord* const>;

}  // namespace zavav
