#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lab/batch.h"
#include "lab/convergence.h"

namespace zavav {
namespace {

TEST(Convergence, MeanAndBandOfTheFirstRuns) {
    const std::vector<uint16_t> counts = {500, 502, 498, 600};
    const std::vector<ConvergencePoint> points = ConvergencePoints(counts);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0].runs, 1u);
    EXPECT_DOUBLE_EQ(points[0].mean, 0.5);
    EXPECT_EQ(points[0].low, points[0].mean);  // one run has no spread
    EXPECT_EQ(points[0].high, points[0].mean);
    // Runs 500 and 502: mean 0.501, sample sd 0.001 * sqrt(2).
    EXPECT_DOUBLE_EQ(points[1].mean, 0.501);
    EXPECT_NEAR(points[1].high - points[1].mean, 1.96 * 0.001 * std::sqrt(2.0) / std::sqrt(2.0),
                1e-15);
    EXPECT_NEAR(points[1].mean - points[1].low, 0.00196, 1e-15);
    // Three equal-spaced runs around 500: sd 0.002.
    EXPECT_NEAR(points[2].high - points[2].mean, 1.96 * 0.002 / std::sqrt(3.0), 1e-15);
    EXPECT_DOUBLE_EQ(points[3].mean, 0.525);
}

// One formula for both: the line ends at the summary's mean and interval, to the bit.
TEST(Convergence, TheLastPointIsTheBatchsSummary) {
    const std::vector<uint16_t> counts = {500, 502, 498, 600, 555, 556, 0, 1000};
    BatchResult batch;
    for (uint16_t k : counts) {
        ++batch.unlikeHistogram[k];
    }
    batch.runs = counts.size();
    const RateSummary rates = SummarizeRates(batch);
    const ConvergencePoint last = ConvergencePoints(counts).back();
    EXPECT_EQ(last.mean, rates.mean);
    EXPECT_EQ(last.low, rates.ci95Low.value());
    EXPECT_EQ(last.high, rates.ci95High.value());
}

TEST(Convergence, EveryRunUpToAHundredThenAboutAHundredPerDecadeEndingAtTheLast) {
    std::vector<uint16_t> counts(1'000'000);
    for (size_t i = 0; i < counts.size(); ++i) {
        counts[i] = static_cast<uint16_t>(i % 1001);
    }
    const std::vector<ConvergencePoint> points = ConvergencePoints(counts);
    for (uint64_t n = 1; n <= 100; ++n) {
        ASSERT_EQ(points[n - 1].runs, n);
    }
    EXPECT_EQ(points.back().runs, counts.size());
    EXPECT_NEAR(static_cast<double>(points.size()), 100 + 400, 10);
    // Sums stay exact: the last mean is the plain mean of all counts.
    double sum = 0;
    for (uint16_t k : counts) {
        sum += k;
    }
    EXPECT_DOUBLE_EQ(points.back().mean, sum / counts.size() / 1000);
    // Wide spread, yet the band never turns inside out.
    for (const ConvergencePoint& p : points) {
        ASSERT_LE(p.low, p.mean);
        ASSERT_GE(p.high, p.mean);
    }
}

}  // namespace
}  // namespace zavav
