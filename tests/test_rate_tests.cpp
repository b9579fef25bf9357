#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "stats/rate_tests.h"

namespace zavav {
namespace {

// Wilson's ends are the rates p with (k/n − p)² = z² p (1 − p) / n: the roots of a
// quadratic, solved here directly.
TEST(WilsonInterval, EndsSolveTheScoreEquation) {
    struct Case {
        uint64_t k;
        uint64_t n;
    };
    for (const Case c : {Case{17, 20}, Case{0, 5}, Case{5, 5}, Case{131, 153}, Case{1, 1000}}) {
        const double n = double(c.n);
        const double phat = double(c.k) / n;
        const double z2 = kZ95 * kZ95;
        // (1 + z²/n) p² − (2 p̂ + z²/n) p + p̂² = 0
        const double qa = 1 + z2 / n;
        const double qb = -(2 * phat + z2 / n);
        const double qc = phat * phat;
        const double root = std::sqrt(qb * qb - 4 * qa * qc);
        const RateInterval interval = WilsonInterval(c.k, c.n);
        EXPECT_NEAR(interval.low, (-qb - root) / (2 * qa), 1e-12) << c.k << "/" << c.n;
        EXPECT_NEAR(interval.high, (-qb + root) / (2 * qa), 1e-12) << c.k << "/" << c.n;
    }
    EXPECT_EQ(WilsonInterval(0, 5).low, 0);
    EXPECT_EQ(WilsonInterval(5, 5).high, 1);
    EXPECT_TRUE(std::isnan(WilsonInterval(0, 0).low));
}

// Against the closed forms: for even degrees 2m the Poisson sum e^{−x/2} Σ_{i<m}
// (x/2)^i / i!, for one and three degrees through erfc; and the tables' points.
TEST(ChiSquareUpperTail, MatchesClosedFormsAndTables) {
    for (const double x : {0.01, 0.5, 3.0, 9.5, 40.0, 120.0}) {
        for (int m = 1; m <= 13; ++m) {
            double term = 1;
            double sum = 0;
            for (int i = 0; i < m; ++i) {
                sum += term;
                term *= x / 2 / (i + 1);
            }
            const double expected = std::exp(-x / 2) * sum;
            EXPECT_NEAR(ChiSquareUpperTail(x, 2 * m), expected, expected * 1e-11) << x << " " << m;
        }
        const double one = std::erfc(std::sqrt(x / 2));
        EXPECT_NEAR(ChiSquareUpperTail(x, 1), one, one * 1e-11) << x;
        const double three = one + std::sqrt(2 * x / std::numbers::pi) * std::exp(-x / 2);
        EXPECT_NEAR(ChiSquareUpperTail(x, 3), three, three * 1e-11) << x;
    }
    struct Case {
        double statistic;
        int degrees;
        double chance;
    };
    for (const Case c : {Case{3.841, 1, 0.05}, Case{7.815, 3, 0.05}, Case{15.507, 8, 0.05},
                         Case{40.113, 27, 0.05}}) {
        EXPECT_NEAR(ChiSquareUpperTail(c.statistic, c.degrees), c.chance, 1e-4)
            << c.statistic << " with " << c.degrees;
    }
    EXPECT_EQ(ChiSquareUpperTail(0, 3), 1);
    EXPECT_TRUE(std::isnan(ChiSquareUpperTail(-1, 3)));
    EXPECT_TRUE(std::isnan(ChiSquareUpperTail(1, 0)));
    EXPECT_EQ(ChiSquareUpperTail(INFINITY, 3), 0);
}

}  // namespace
}  // namespace zavav
