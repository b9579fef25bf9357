#include <benchmark/benchmark.h>

#include <vector>

#include "lab/batch.h"
#include "lab/kernel.h"
#include "sim/run.h"

namespace zavav {
namespace {

constexpr RunChoices kHiddenExcluded{Model::kHidden, Sets::kExcluded};
constexpr RunChoices kHiddenAll{Model::kHidden, Sets::kAll};
constexpr RunChoices kQuantum{Model::kQuantum, Sets::kExcluded};

void CountTrials(benchmark::State& bench, uint64_t runsPerIteration) {
    bench.counters["trials/s"] =
        benchmark::Counter(static_cast<double>(runsPerIteration) * kTrialCount,
                           benchmark::Counter::kIsIterationInvariantRate);
}

// The batch as `zavav-cli stats` runs it: every core, wall-clock time.
void BM_LabBatch(benchmark::State& bench, RunChoices choices) {
    constexpr uint64_t kRuns = 1 << 17;
    BatchRequest request;
    request.runs = kRuns;
    request.choices = choices;
    BatchResult result;
    for (auto _ : bench) {
        RunBatch(request, result);
        benchmark::DoNotOptimize(result.unlikeHistogram);
        request.seedFrom += kRuns;
    }
    CountTrials(bench, kRuns);
}

BENCHMARK_CAPTURE(BM_LabBatch, hidden_excluded, kHiddenExcluded)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LabBatch, hidden_all, kHiddenAll)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LabBatch, quantum, kQuantum)->UseRealTime()->Unit(benchmark::kMillisecond);

// One thread of each compiled kernel, in processor time (steady while other work
// shares the machine).
void BM_LabKernel(benchmark::State& bench, KernelTarget target, RunChoices choices) {
    if (!KernelTargetSupported(target)) {
        bench.SkipWithError("not supported by this processor");
        return;
    }
    constexpr uint32_t kRuns = 4096;
    std::vector<uint16_t> counts(kRuns);
    KernelTotals totals;
    KernelJob job;
    job.count = kRuns;
    job.choices = choices;
    job.unlikeCounts = counts.data();
    for (auto _ : bench) {
        RunKernel(target, job, totals);
        benchmark::DoNotOptimize(counts.data());
        job.firstSeed += kRuns;
    }
    CountTrials(bench, kRuns);
}

#define ZAVAV_KERNEL_BENCH(target)                                                             \
    BENCHMARK_CAPTURE(BM_LabKernel, target##_hidden_excluded, KernelTarget::k##target,         \
                      kHiddenExcluded);                                                        \
    BENCHMARK_CAPTURE(BM_LabKernel, target##_hidden_all, KernelTarget::k##target, kHiddenAll); \
    BENCHMARK_CAPTURE(BM_LabKernel, target##_quantum, KernelTarget::k##target, kQuantum)

ZAVAV_KERNEL_BENCH(Avx512);
ZAVAV_KERNEL_BENCH(Avx2);
ZAVAV_KERNEL_BENCH(Sse2);

// The starting point: the dialog's own run, one seed after another on one thread,
// its table counted afterwards.
void BM_DialogRunsCounted(benchmark::State& bench, RunChoices choices) {
    static RunState state;
    uint32_t seed = 0;
    uint64_t sink = 0;
    for (auto _ : bench) {
        ResetRun(state, seed++);
        RunTrials(state, choices);
        uint32_t pairs[3][3] = {};
        for (int i = 0; i < kTrialCount; ++i) {
            pairs[state.table.measureL[i]][state.table.measureR[i]] += state.table.unlike[i];
        }
        sink += pairs[0][0] + pairs[2][1];
    }
    benchmark::DoNotOptimize(sink);
    CountTrials(bench, 1);
}

BENCHMARK_CAPTURE(BM_DialogRunsCounted, hidden_excluded, kHiddenExcluded);
BENCHMARK_CAPTURE(BM_DialogRunsCounted, hidden_all, kHiddenAll);
BENCHMARK_CAPTURE(BM_DialogRunsCounted, quantum, kQuantum);

}  // namespace
}  // namespace zavav
