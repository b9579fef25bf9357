#include <benchmark/benchmark.h>

#include "sim/run.h"

namespace zavav {
namespace {

// One whole run (draws, model steps, statistics) as the run button performs it.
void BM_WholeRun(benchmark::State& bench, Model model, Sets sets) {
    static RunState state;
    uint32_t seed = 1;
    for (auto _ : bench) {
        ResetRun(state, seed++);
        RunTrials(state, {model, sets});
        benchmark::DoNotOptimize(state.results.unlikeRate);
    }
}

BENCHMARK_CAPTURE(BM_WholeRun, hidden_excluded, Model::kHidden, Sets::kExcluded)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WholeRun, hidden_all, Model::kHidden, Sets::kAll)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WholeRun, quantum, Model::kQuantum, Sets::kExcluded)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zavav
