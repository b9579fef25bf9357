#include <benchmark/benchmark.h>

#include "draw/surface_wnd.h"
#include "picture/glyphs.h"
#include "picture/layout.h"
#include "picture/page.h"

namespace zavav {
namespace {

// Composing and flushing the densest page (2894 points) onto the picture,
// as a press of ">" does: erase, grid, all rows, one pass of segments.
void BM_ShowDensestPage(benchmark::State& bench) {
    static TrialTable table;
    static SegmentList segments;
    static GlyphTable glyphs;
    InitGlyphs(glyphs);
    const uint8_t commons[4] = {1, 4, 5, 7};
    for (int i = 0; i < kTrialCount; ++i) {
        table.common[i] = commons[i % 4];
        table.measureL[i] = 1;
        table.measureR[i] = 1;
        table.varL[i] = 0;
        table.varR[i] = 0;
        table.spinL[i] = 0;
        table.spinR[i] = 1;
        table.unlike[i] = 1;
    }
    CSurfaceWnd picture(kPictureWidth, kPictureHeight);
    const TablePicture tablePicture{picture, segments, glyphs, table};
    for (auto _ : bench) {
        ShowPage(tablePicture, 8, Model::kHidden);
        benchmark::DoNotOptimize(picture.Pixels().Data());
    }
    bench.counters["points"] = segments.segCount;
}
BENCHMARK(BM_ShowDensestPage)->Unit(benchmark::kMicrosecond);

// A whole run with its first page, as the run button does it.
void BM_RunWithPicture(benchmark::State& bench, Model model) {
    static RunState state;
    static SegmentList segments;
    static GlyphTable glyphs;
    InitGlyphs(glyphs);
    CSurfaceWnd picture(kPictureWidth, kPictureHeight);
    const TablePicture tablePicture{picture, segments, glyphs, state.table};
    uint32_t seed = 1;
    for (auto _ : bench) {
        RunWithPicture(state, seed++, {model, Sets::kExcluded}, tablePicture);
        benchmark::DoNotOptimize(picture.Pixels().Data());
    }
}
BENCHMARK_CAPTURE(BM_RunWithPicture, hidden, Model::kHidden)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RunWithPicture, quantum, Model::kQuantum)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zavav
