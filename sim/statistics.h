#pragma once

#include "sim/count_text.h"
#include "sim/trial_table.h"

namespace zavav {

// Counts of each value, "%d" each, separated by single blanks.
void CountCommon(const TrialTable& table, CountText& commonCounts);
void CountMeasureL(const TrialTable& table, CountText& measureLCounts);
void CountMeasureR(const TrialTable& table, CountText& measureRCounts);
void CountUnlike(const TrialTable& table, CountText& unlikeCount, double& unlikeRate);

// n unlike trials of 1000, cut to two decimals: floor(n / 10) * 0.01.
double UnlikeRate(int unlikeTrials);

}  // namespace zavav
