#include <benchmark/benchmark.h>

#include "sim/run.h"

namespace zavav {
namespace {

// One whole run (draws, model steps, statistics) as the run button performs it.
void BM_WholeRun(benchmark::State& bench, int model, int setChoice) {
    static RunState state;
    uint32_t seed = 1;
    for (auto _ : bench) {
        ResetRun(state, seed++);
        RunTrials(state, {model, setChoice});
        benchmark::DoNotOptimize(state.m_results.m_unlikeRate);
    }
}

BENCHMARK_CAPTURE(BM_WholeRun, hidden_excluded, kModelHidden, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WholeRun, hidden_all, kModelHidden, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WholeRun, quantum, kModelQuantum, 0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zavav
