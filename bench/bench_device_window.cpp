#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>

#include "bench/window_bench.h"
#include "devicewindow/device_window.h"

namespace zavav {
namespace {

// One frame of play as the window makes it: the frame described and drawn, the
// trial box and the line under the picture set, and the picture painted with its
// texts. Under 16.7 ms it keeps 60 frames a second.
void BM_DeviceWindowFrame(benchmark::State& state) {
    DeviceWindow window(nullptr, BenchWindowFont());
    window.ShowRun(1, {Model::kHidden, Sets::kExcluded}, 0);
    window.show();
    QCoreApplication::processEvents();
    int trial = 0;
    for (auto _ : state) {
        window.GoToTrial(trial++ % kTrialCount);
        window.View()->repaint();
    }
}
BENCHMARK(BM_DeviceWindowFrame)->Unit(benchmark::kMicrosecond);

// Play at 1000 trials a second for one second of real time: the frames the
// picture painted in it.
void BM_DeviceWindowPlay(benchmark::State& state) {
    DeviceWindow window(nullptr, BenchWindowFont());
    window.ShowRun(1, {Model::kQuantum, Sets::kExcluded}, 0);
    window.show();
    window.SpeedField()->setCurrentIndex(3);
    QCoreApplication::processEvents();
    double frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        window.GoToTrial(0);
        const int before = window.FramesShown();
        QElapsedTimer clock;
        clock.start();
        window.TogglePlay();
        while (window.Playing() && clock.elapsed() < 1000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        seconds += clock.nsecsElapsed() * 1e-9;
        if (window.Playing()) {
            window.TogglePlay();
        }
        frames += window.FramesShown() - before;
    }
    state.counters["frames/s"] = frames / seconds;
}
BENCHMARK(BM_DeviceWindowPlay)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zavav
