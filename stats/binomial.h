#pragma once

#include <cstdint>
#include <optional>

namespace zavav {

// P(X ≥ k) and P(X ≤ k) for X binomial with n trials of chance p (0 ≤ p ≤ 1); NaN for p
// outside [0, 1]. The terms are summed outward from the one nearest the mode, each
// from the one before by its ratio and all relative to the first, which is computed in
// log space (Stirling's series with the deviance written to keep its digits), so that
// a tail far below the smallest double still has an accurate logarithm. A tail that
// holds the mode is taken as 1 minus the other, which is then below about 1/2. The sum
// stops once what is left is below 1e-17 of it. Against exact sums (n up to 20000, tails
// down to e^−1300) the tails were within 2·10^−12 of their size; at n = 10^12, the
// explorer's largest simulation, the tail from the mode within 10^−15 of its value.
// Near the mode of so large an n the sum takes a few million terms.
double BinomialUpperTail(uint64_t n, uint64_t k, double p);
double BinomialLowerTail(uint64_t n, uint64_t k, double p);
// The natural logarithms of the same tails (−∞ where a tail is 0): finite where the
// tails themselves are below the smallest double.
double LogBinomialUpperTail(uint64_t n, uint64_t k, double p);
double LogBinomialLowerTail(uint64_t n, uint64_t k, double p);

// P(X = k) for X binomial (n, p), from its logarithm as the tails compute it: 0 for k > n.
double BinomialChance(uint64_t n, uint64_t k, double p);

// Which tail a run is judged by: successes at least (kUpper), at most (kLower).
enum class TailSide { kUpper, kLower };

// The fewest trials from which on every run at `rate` has a tail of at most
// `certainty` under chance p: the smallest n such that for every m ≥ n,
// P(X ≥ ⌈rate·m⌉ | m, p) ≤ certainty (kUpper, rate > p), or P(X ≤ ⌊rate·m⌋ | m, p) ≤
// certainty (kLower, rate < p). A product rate·m within 1e-9 of a whole number counts as
// that number (0.8 × 705 is 564). "From which on", because the rounding of rate·m
// makes the tail saw-toothed: at a win rate of 0.8 against 3/4 the first n that reaches
// 0.001 is 674, but 16 larger ones, the last 705, do not. Chernoff's bound
// exp(−m·D(rate‖p)) ends the search: beyond ln(1/certainty)/D every m is below. None
// where no n will do (the rate on the wrong side of p, or certainty outside (0, 1)), or
// where the search would pass kMaxTrialsSearched.
inline constexpr uint64_t kMaxTrialsSearched = 1000000;
std::optional<uint64_t> TrialsNeeded(TailSide side, double p, double rate, double certainty);

}  // namespace zavav
