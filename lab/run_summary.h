#pragma once

#include <cstdint>

#include "sim/instruction_sets.h"

namespace zavav {

// The counts of one run, as its trial table holds them when the run is done.
// Pair tables are indexed [left setting][right setting], settings 0-based.
struct RunSummary {
    uint32_t commonCounts[kInstructionSetCount] = {};  // all 0 in the quantum model
    uint32_t measureLCounts[kSettingCount] = {};
    uint32_t measureRCounts[kSettingCount] = {};  // quantum model: after the moves
    uint32_t unlikeCount = 0;
    uint32_t pairTrials[kSettingCount][kSettingCount] = {};
    uint32_t pairUnlike[kSettingCount][kSettingCount] = {};

    friend bool operator==(const RunSummary&, const RunSummary&) = default;
};

}  // namespace zavav
