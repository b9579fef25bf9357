#include <benchmark/benchmark.h>

#include "device/device_frame.h"
#include "device/device_layout.h"
#include "draw/surface_wnd.h"

namespace zavav {
namespace {

// One frame of the apparatus at the run's last trial, the longest chart, drawn
// onto a surface as a host does it for every step of play.
void BM_DeviceFrame(benchmark::State& bench, RunChoices choices) {
    static RunState state;
    static RightSettingMoves moves;
    MoveRecorder recorder(state.table, moves);
    ResetRun(state, 1, &recorder);
    RunTrials(state, choices, &recorder);
    const DeviceRun run{state.table, choices, moves};
    CSurfaceWnd view(kDeviceWidth, kDeviceHeight);
    double phase = 0;
    for (auto _ : bench) {
        CDC* dc = view.GetDC();
        benchmark::DoNotOptimize(DrawDeviceFrame(*dc, run, kTrialCount - 1, phase));
        view.ReleaseDC(dc);
        benchmark::DoNotOptimize(view.Pixels().Data());
        phase = phase >= 1 ? 0 : phase + 0.01;
    }
}
BENCHMARK_CAPTURE(BM_DeviceFrame, hidden, RunChoices{Model::kHidden, Sets::kExcluded})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DeviceFrame, quantum, RunChoices{Model::kQuantum, Sets::kExcluded})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zavav
