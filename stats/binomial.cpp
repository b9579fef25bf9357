#include "stats/binomial.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace zavav {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// What is left of a sum may be dropped once it is below this share of it.
constexpr double kNegligible = 1e-17;
// The running term is recomputed from its logarithm this often, so that the rounding
// of a long product of ratios cannot build up.
constexpr uint64_t kRefreshEvery = 256;

// ln(n!) − ln(√(2π) n^(n + 1/2) e^(−n)): Stirling's error, for n ≥ 1. Below 16 from
// lgamma itself (the cancellation costs a few parts in 10^15 of a number near 1), above
// by its series, which from there on is exact to the last digit.
double StirlingError(double n) {
    constexpr double s0 = 1.0 / 12;
    constexpr double s1 = 1.0 / 360;
    constexpr double s2 = 1.0 / 1260;
    constexpr double s3 = 1.0 / 1680;
    constexpr double s4 = 1.0 / 1188;
    if (n <= 15) {
        return std::lgamma(n + 1) - (n + 0.5) * std::log(n) + n -
               0.5 * std::log(2 * std::numbers::pi);
    }
    const double nn = n * n;
    if (n > 500) {
        return (s0 - s1 / nn) / n;
    }
    if (n > 80) {
        return (s0 - (s1 - s2 / nn) / nn) / n;
    }
    if (n > 35) {
        return (s0 - (s1 - (s2 - s3 / nn) / nn) / nn) / n;
    }
    return (s0 - (s1 - (s2 - (s3 - s4 / nn) / nn) / nn) / nn) / n;
}

// x ln(x / m) + m − x, the deviance of x from its mean m, without the cancellation of
// writing it so where x is near m.
double Deviance(double x, double m) {
    if (std::fabs(x - m) < 0.1 * (x + m)) {
        double v = (x - m) / (x + m);
        double sum = (x - m) * v;
        double term = 2 * x * v;
        v *= v;
        for (int j = 1; j < 1000; ++j) {
            term *= v;
            const double next = sum + term / (2 * j + 1);
            if (next == sum) {
                return next;
            }
            sum = next;
        }
        return sum;
    }
    return x * std::log(x / m) + m - x;
}

// ln P(X = x) for X binomial (n, p), 0 < p < 1, x ≤ n.
double LogBinomialTerm(uint64_t n, uint64_t x, double p) {
    const double q = 1 - p;
    const double dn = static_cast<double>(n);
    if (x == 0) {
        return dn * std::log1p(-p);
    }
    if (x == n) {
        return dn * std::log(p);
    }
    const double dx = static_cast<double>(x);
    const double dy = static_cast<double>(n - x);
    const double exponent = StirlingError(dn) - StirlingError(dx) - StirlingError(dy) -
                            Deviance(dx, dn * p) - Deviance(dy, dn * q);
    const double scale = std::log(2 * std::numbers::pi) + std::log(dx) + std::log1p(-dx / dn);
    return exponent - 0.5 * scale;
}

uint64_t Mode(uint64_t n, double p) {
    const double mode = std::floor((static_cast<double>(n) + 1) * p);
    return mode >= static_cast<double>(n) ? n : static_cast<uint64_t>(mode);
}

// ln Σ P(X = i) from i = `from` away from the mode (`up`: to n, else to 0), with
// `from` at or beyond the mode on that side, so that every term is below the one
// before it. The terms are taken relative to the first, each from the one before by
// their ratio, and added with a running compensation for what each addition rounds
// away (millions of them near the mode of a huge n); the sum stops where the terms
// left, each below the last times a ratio that only shrinks, are a geometric series too
// small to count.
double LogTailFrom(uint64_t n, uint64_t from, double p, bool up) {
    const double odds = up ? p / (1 - p) : (1 - p) / p;
    const double dn = static_cast<double>(n);
    const double first = LogBinomialTerm(n, from, p);
    double term = 1;
    double sum = 1;
    double lost = 0;
    uint64_t i = from;
    for (uint64_t step = 1; up ? i < n : i > 0; ++step) {
        const double di = static_cast<double>(i);
        // P(X = i ± 1) / P(X = i).
        const double ratio = up ? (dn - di) / (di + 1) * odds : di / (dn - di + 1) * odds;
        i = up ? i + 1 : i - 1;
        term =
            step % kRefreshEvery == 0 ? std::exp(LogBinomialTerm(n, i, p) - first) : term * ratio;
        const double next = sum + term;
        lost += sum >= term ? (sum - next) + term : (term - next) + sum;
        sum = next;
        if (term == 0 || (ratio < 1 && term * ratio / (1 - ratio) <= kNegligible * sum)) {
            break;
        }
    }
    return first + std::log(sum + lost);
}

bool Degenerate(double p) {
    return !(p > 0 && p < 1);
}

// The tails where X is sure: 0 when p is 0, n when it is 1.
double LogSureTail(uint64_t n, uint64_t k, double p, bool upper) {
    if (std::isnan(p) || p < 0 || p > 1) {
        return kNaN;
    }
    const uint64_t x = p == 0 ? 0 : n;
    return (upper ? x >= k : x <= k) ? 0 : -kInfinity;
}

}  // namespace

double LogBinomialUpperTail(uint64_t n, uint64_t k, double p) {
    if (Degenerate(p)) {
        return LogSureTail(n, k, p, true);
    }
    if (k == 0) {
        return 0;
    }
    if (k > n) {
        return -kInfinity;
    }
    if (k > Mode(n, p)) {
        return LogTailFrom(n, k, p, true);
    }
    // The tail holds the mode: one minus the other tail, which is then at most about 1/2.
    return std::log1p(-std::exp(LogTailFrom(n, k - 1, p, false)));
}

double LogBinomialLowerTail(uint64_t n, uint64_t k, double p) {
    if (Degenerate(p)) {
        return LogSureTail(n, k, p, false);
    }
    if (k >= n) {
        return 0;
    }
    if (k < Mode(n, p)) {
        return LogTailFrom(n, k, p, false);
    }
    return std::log1p(-std::exp(LogTailFrom(n, k + 1, p, true)));
}

double BinomialUpperTail(uint64_t n, uint64_t k, double p) {
    return std::exp(LogBinomialUpperTail(n, k, p));
}

double BinomialLowerTail(uint64_t n, uint64_t k, double p) {
    return std::exp(LogBinomialLowerTail(n, k, p));
}

double BinomialChance(uint64_t n, uint64_t k, double p) {
    if (k > n || !(p >= 0 && p <= 1)) {
        return k > n ? 0 : std::numeric_limits<double>::quiet_NaN();
    }
    if (p == 0 || p == 1) {
        return k == (p == 0 ? 0 : n) ? 1 : 0;
    }
    return std::exp(LogBinomialTerm(n, k, p));
}

namespace {

// ⌈rate·m⌉ or ⌊rate·m⌋, a product within 1e-9 of a whole number taken as that number.
uint64_t CountAtRate(double rate, uint64_t m, TailSide side) {
    const double product = rate * static_cast<double>(m);
    const double nearest = std::round(product);
    if (std::fabs(product - nearest) <= 1e-9) {
        return static_cast<uint64_t>(nearest);
    }
    return static_cast<uint64_t>(side == TailSide::kUpper ? std::ceil(product)
                                                          : std::floor(product));
}

// D(a‖p), the relative entropy of chance a to chance p, 0 · ln 0 taken as 0.
double RelativeEntropy(double a, double p) {
    const double there = a > 0 ? a * std::log(a / p) : 0;
    const double here = a < 1 ? (1 - a) * std::log((1 - a) / (1 - p)) : 0;
    return there + here;
}

}  // namespace

std::optional<uint64_t> TrialsNeeded(TailSide side, double p, double rate, double certainty) {
    const bool upper = side == TailSide::kUpper;
    if (!(certainty > 0 && certainty < 1) || Degenerate(p) || !(rate >= 0 && rate <= 1) ||
        (upper ? !(rate > p + 1e-9) : !(rate < p - 1e-9))) {
        return std::nullopt;
    }
    // The counts may fall 1e-9 short of rate·m, so the bound is taken that much nearer p.
    const double divergence = RelativeEntropy(upper ? rate - 1e-9 : rate + 1e-9, p);
    const double beyond = std::ceil(std::log(1 / certainty) / divergence);
    if (!(beyond <= static_cast<double>(kMaxTrialsSearched))) {
        return std::nullopt;
    }
    // Every m from `beyond` on meets the certainty (P ≤ e^(−m·D)); the answer is one past
    // the last m below it that does not.
    for (uint64_t m = static_cast<uint64_t>(beyond); m > 1; --m) {
        const uint64_t k = CountAtRate(rate, m - 1, side);
        const double tail = upper ? BinomialUpperTail(m - 1, k, p) : BinomialLowerTail(m - 1, k, p);
        if (tail > certainty) {
            return m;
        }
    }
    return 1;
}

}  // namespace zavav
