#include <benchmark/benchmark.h>

#include <cstdint>

#include "evidence/tail_bounds.h"
#include "stats/binomial.h"

namespace zavav {
namespace {

// A binomial tail as the tool computes it. At the mode of n = 10^12 the sum runs over
// millions of terms; a run's tail, or one far from the mode, over a few hundred.
void BM_BinomialTail(benchmark::State& bench, uint64_t n, uint64_t k, double p) {
    double sum = 0;
    for (auto _ : bench) {
        sum += LogBinomialUpperTail(n, k, p);
    }
    benchmark::DoNotOptimize(sum);
}

BENCHMARK_CAPTURE(BM_BinomialTail, run_of_1000, 1000, 460, 5.0 / 9)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BinomialTail, delft, 245, 196, 0.75)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BinomialTail, mode_of_1e12, 1000000000000, 500000000000, 0.5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BinomialTail, far_from_1e12, 1000000000000, 800000000000, 0.75)
    ->Unit(benchmark::kMicrosecond);

// The trials a certainty of 0.001 needs at S = 2.4: a few hundred tails.
void BM_ChshTrialsNeeded(benchmark::State& bench) {
    uint64_t n = 0;
    for (auto _ : bench) {
        n += ChshTrialsNeeded(2.4, 0.001).value_or(0);
    }
    benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_ChshTrialsNeeded)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zavav
