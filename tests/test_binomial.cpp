#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <ostream>

#include "stats/binomial.h"

namespace zavav {
namespace {

// P(X ≥ k) and P(X ≤ k) by summing every term directly, each from its binomial
// coefficient; exact enough for n up to a few hundred.
long double DirectTerm(uint64_t n, uint64_t i, long double p) {
    long double c = 1;
    for (uint64_t j = 1; j <= i; ++j) {
        c = c * static_cast<long double>(n - i + j) / static_cast<long double>(j);
    }
    return c * std::pow(p, static_cast<long double>(i)) *
           std::pow(1 - p, static_cast<long double>(n - i));
}

long double DirectUpper(uint64_t n, uint64_t k, long double p) {
    long double sum = 0;
    for (uint64_t i = k; i <= n; ++i) {
        sum += DirectTerm(n, i, p);
    }
    return sum;
}

long double DirectLower(uint64_t n, uint64_t k, long double p) {
    long double sum = 0;
    for (uint64_t i = 0; i <= std::min(k, n); ++i) {
        sum += DirectTerm(n, i, p);
    }
    return sum;
}

struct TailCase {
    uint64_t n;
    uint64_t k;
    long double p;
};

void PrintTo(const TailCase& c, std::ostream* os) {
    *os << "n=" << c.n << " k=" << c.k << " p=" << static_cast<double>(c.p);
}

class SmallTails : public testing::TestWithParam<TailCase> {};

TEST_P(SmallTails, MatchTheDirectSum) {
    const TailCase& c = GetParam();
    // The sums take the very double the tails are given.
    const double p = static_cast<double>(c.p);
    const long double upper = DirectUpper(c.n, c.k, p);
    const long double lower = DirectLower(c.n, c.k, p);
    const double gotUpper = BinomialUpperTail(c.n, c.k, p);
    const double gotLower = BinomialLowerTail(c.n, c.k, p);
    EXPECT_NEAR(gotUpper, static_cast<double>(upper), 1e-12 * static_cast<double>(upper));
    EXPECT_NEAR(gotLower, static_cast<double>(lower), 1e-12 * static_cast<double>(lower));
    if (upper > 0) {
        EXPECT_NEAR(LogBinomialUpperTail(c.n, c.k, p), std::log(static_cast<double>(upper)), 1e-12);
    } else {
        EXPECT_EQ(LogBinomialUpperTail(c.n, c.k, p), -std::numeric_limits<double>::infinity());
    }
}

constexpr long double kThreeQuarters = 0.75L;
constexpr long double kFiveNinths = 5.0L / 9;

INSTANTIATE_TEST_SUITE_P(
    Table, SmallTails,
    testing::Values(
        // The ends: k = 0, k = n, k beyond n, and n = 0.
        TailCase{10, 0, kThreeQuarters}, TailCase{10, 10, kThreeQuarters},
        TailCase{10, 11, kThreeQuarters}, TailCase{0, 0, kFiveNinths}, TailCase{0, 1, kFiveNinths},
        TailCase{1, 1, kFiveNinths}, TailCase{1, 0, kFiveNinths}, TailCase{30, 0, kFiveNinths},
        TailCase{30, 30, kFiveNinths},
        // At the mode (23 of 30 at 3/4, 17 of 30 at 5/9) and on either side of it.
        TailCase{30, 22, kThreeQuarters}, TailCase{30, 23, kThreeQuarters},
        TailCase{30, 24, kThreeQuarters}, TailCase{30, 16, kFiveNinths},
        TailCase{30, 17, kFiveNinths}, TailCase{30, 18, kFiveNinths},
        // Far tails, where a sum from the wrong end would lose every digit.
        TailCase{200, 199, kThreeQuarters}, TailCase{200, 80, kThreeQuarters},
        TailCase{200, 20, kFiveNinths}, TailCase{200, 190, kFiveNinths},
        // Odd sizes and the game's own.
        TailCase{245, 196, kThreeQuarters}, TailCase{245, 184, kThreeQuarters},
        TailCase{101, 50, kFiveNinths}, TailCase{150, 75, 0.5L}, TailCase{7, 3, 0.01L},
        TailCase{7, 3, 0.99L}));

// Without a sensible chance, the tails say what X then is: always 0 or always n.
TEST(Binomial, SureChancesGiveSureTails) {
    EXPECT_EQ(BinomialUpperTail(5, 0, 0), 1);
    EXPECT_EQ(BinomialUpperTail(5, 1, 0), 0);
    EXPECT_EQ(BinomialLowerTail(5, 0, 0), 1);
    EXPECT_EQ(BinomialUpperTail(5, 5, 1), 1);
    EXPECT_EQ(BinomialLowerTail(5, 4, 1), 0);
    EXPECT_TRUE(std::isnan(BinomialUpperTail(5, 1, -0.1)));
    EXPECT_TRUE(std::isnan(BinomialLowerTail(5, 1, std::nan(""))));
}

// At n = 10^12 and p = 1/2 the tails are the normal ones to a few parts in a million
// (σ = 5·10^5, no skew), and the tail from the mode is 1/2 plus half the central term,
// √(2/(πn))/2 to a part in 10^12.
TEST(Binomial, HugeTailsAreAccurate) {
    constexpr uint64_t n = 1000000000000;
    constexpr uint64_t sigma = 500000;
    // With the half count's correction for continuity.
    const auto normalTail = [](double z) {
        return 0.5 * std::erfc((z - 0.5 / sigma) / std::numbers::sqrt2);
    };
    for (const uint64_t z : {1u, 3u, 6u}) {
        const double tail = BinomialUpperTail(n, n / 2 + z * sigma, 0.5);
        EXPECT_NEAR(tail, normalTail(static_cast<double>(z)), 1e-6 * tail) << z;
    }
    const double central = std::sqrt(2 / (std::numbers::pi * static_cast<double>(n)));
    EXPECT_NEAR(BinomialUpperTail(n, n / 2, 0.5), 0.5 + central / 2, 1e-12);
    EXPECT_NEAR(BinomialLowerTail(n, n / 2, 0.5), 0.5 + central / 2, 1e-12);
}

// Far beyond the smallest double the logarithm of a tail stays finite, falls as k moves
// away from the mode, and lies between the bounds of Chernoff's −n·D(k/n‖p) and that less
// the logarithm of √(8k(1 − k/n)), which bounds the first term from below.
TEST(Binomial, HugeTailsKeepTheirLogarithms) {
    constexpr uint64_t n = 1000000000000;
    const double p = 5.0 / 9;
    double last = 0;
    for (const uint64_t k : {uint64_t{550000000000}, uint64_t{540000000000}, uint64_t{500000000000},
                             uint64_t{100000000000}, uint64_t{0}}) {
        const double logTail = LogBinomialLowerTail(n, k, p);
        const double a = static_cast<double>(k) / static_cast<double>(n);
        const double divergence =
            (a > 0 ? a * std::log(a / p) : 0) + (1 - a) * std::log((1 - a) / (1 - p));
        const double chernoff = -static_cast<double>(n) * divergence;
        ASSERT_TRUE(std::isfinite(logTail)) << k;
        EXPECT_LT(logTail, last) << k;
        EXPECT_LE(logTail, chernoff * (1 - 1e-12)) << k;
        if (k > 0) {
            EXPECT_GE(logTail, chernoff - 0.5 * std::log(8 * static_cast<double>(k) * (1 - a)))
                << k;
        }
        last = logTail;
    }
    // Monotone in k across the mode too, and in n at a fixed rate.
    last = -std::numeric_limits<double>::infinity();
    for (uint64_t k = n / 2; k <= n / 2 + 3000000; k += 250000) {
        const double logTail = LogBinomialLowerTail(n, k, 0.5);
        EXPECT_GT(logTail, last) << k;
        last = logTail;
    }
    last = 0;
    for (uint64_t m = 1000; m <= 1000000000000; m *= 10) {
        const double logTail = LogBinomialUpperTail(m, m / 10 * 8, 0.75);
        EXPECT_LT(logTail, last) << m;
        last = logTail;
    }
}

// A certain win needs only as many trials as its chance's powers take to fall below the
// certainty.
TEST(Binomial, TrialsNeededForACertainWin) {
    EXPECT_EQ(TrialsNeeded(TailSide::kUpper, 0.75, 1, 0.001), 25u);  // 0.75^25 < 0.001 < 0.75^24
    EXPECT_EQ(TrialsNeeded(TailSide::kLower, 0.75, 0.5, 2), std::nullopt);
}

}  // namespace
}  // namespace zavav
