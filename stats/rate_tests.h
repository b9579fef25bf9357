#pragma once

#include <cstdint>

namespace zavav {

// Wilson's score interval for a rate of `successes` in `n` trials (n ≥ 1) at z standard
// errors (1.96 for 95 %): unlike the plain ± z·√(p(1−p)/n) it stays within 0 to 1 and
// does not shrink to a point at 0 or n successes. NaN for n = 0.
inline constexpr double kZ95 = 1.959963984540054;
struct RateInterval {
    double low = 0;
    double high = 0;
};
RateInterval WilsonInterval(uint64_t successes, uint64_t n, double z = kZ95);

// The chance that a chi-square variable with `degrees` degrees of freedom (≥ 1) is at
// least `statistic` (≥ 0): the regularised upper incomplete gamma Q(degrees/2,
// statistic/2), by its series below a + 1 and its continued fraction above, to about
// 1e-14 of its size. NaN for other input.
double ChiSquareUpperTail(double statistic, int degrees);

}  // namespace zavav
