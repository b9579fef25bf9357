#include "stats/rate_tests.h"

#include <cmath>
#include <limits>

namespace zavav {

RateInterval WilsonInterval(uint64_t successes, uint64_t n, double z) {
    if (n == 0 || successes > n) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan};
    }
    const double trials = double(n);
    const double p = double(successes) / trials;
    const double z2 = z * z;
    const double centre = (p + z2 / (2 * trials)) / (1 + z2 / trials);
    const double half =
        z * std::sqrt(p * (1 - p) / trials + z2 / (4 * trials * trials)) / (1 + z2 / trials);
    // At 0 or n successes one end is exactly 0 or 1; rounding must not move it.
    return {successes == 0 ? 0.0 : centre - half, successes == n ? 1.0 : centre + half};
}

double ChiSquareUpperTail(double statistic, int degrees) {
    if (degrees < 1 || !(statistic >= 0)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (std::isinf(statistic)) {
        return 0;
    }
    const double a = degrees / 2.0;
    const double x = statistic / 2;
    if (x == 0) {
        return 1;
    }
    const double logPrefix = a * std::log(x) - x - std::lgamma(a);
    constexpr double kEpsilon = 1e-15;
    constexpr int kMostTerms = 10000;
    if (x < a + 1) {
        // P(a, x) = e^{−x} x^a / Γ(a) · Σ x^n / (a (a+1) … (a+n)).
        double term = 1 / a;
        double sum = term;
        for (int n = 1; n < kMostTerms && std::abs(term) > std::abs(sum) * kEpsilon; ++n) {
            term *= x / (a + n);
            sum += term;
        }
        return 1 - sum * std::exp(logPrefix);
    }
    // Q(a, x) by Lentz's method on its continued fraction.
    constexpr double kTiny = 1e-300;
    double b = x + 1 - a;
    double c = 1 / kTiny;
    double d = 1 / b;
    double h = d;
    for (int i = 1; i < kMostTerms; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::abs(d) < kTiny) {
            d = kTiny;
        }
        c = b + an / c;
        if (std::abs(c) < kTiny) {
            c = kTiny;
        }
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::abs(delta - 1) < kEpsilon) {
            break;
        }
    }
    return std::exp(logPrefix) * h;
}

}  // namespace zavav
