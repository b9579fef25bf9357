/*
 * Reduces columns of the table to the texts and the rate of a run's results, leaving the table
 * unchanged.
 */
#include "sim/statistics.h"

#include <cstdio>

namespace zavav {

namespace {

template <int kValues>
void CountValues(const uint8_t (&values)[kTrialCount], CountText& out) {
    int counts[kValues] = {};
    for (uint8_t v : values) {
        // A value outside the range is skipped, so it cannot write past counts.
        if (v < kValues) {
            ++counts[v];
        }
    }
    char text[CountText::kCapacity + 1];
    int length = 0;
    // The counts add up to at most 1000, so eight of them with seven blanks stay well inside the
    // buffer, and length is what was really written.
    for (int v = 0; v < kValues; ++v) {
        length +=
            std::snprintf(text + length, sizeof text - length, v == 0 ? "%d" : " %d", counts[v]);
    }
    out.Assign({text, static_cast<std::size_t>(length)});
}

}  // namespace

void CountCommon(const TrialTable& table, CountText& commonCounts) {
    CountValues<8>(table.common, commonCounts);
}

void CountMeasureL(const TrialTable& table, CountText& measureLCounts) {
    CountValues<3>(table.measureL, measureLCounts);
}

void CountMeasureR(const TrialTable& table, CountText& measureRCounts) {
    CountValues<3>(table.measureR, measureRCounts);
}

double UnlikeRate(int unlikeTrials) {
    // Cut in integer arithmetic: going through n * 0.001 * 100 in doubles lands
    // just below 29 for n = 290 (and below 58 for 580) and would show 0.28.
    const int hundredths = unlikeTrials / 10;
    // The remainder is dropped, not rounded: 290 and 299 both give 29 hundredths, 0.29.
    return hundredths * 0.01;
}

void CountUnlike(const TrialTable& table, CountText& unlikeCount, double& unlikeRate) {
    int n = 0;
    for (uint8_t u : table.unlike) {
        n += u == 1 ? 1 : 0;
    }
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%d", n);
    unlikeCount.Assign({text, static_cast<std::size_t>(length)});
    unlikeRate = UnlikeRate(n);
}

}  // namespace zavav
