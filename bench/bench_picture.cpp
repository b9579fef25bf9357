#include <benchmark/benchmark.h>

#include "picture/glyphs.h"
#include "picture/layout.h"
#include "picture/page.h"
#include "platform/surface_wnd.h"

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
        table.m_common[i] = commons[i % 4];
        table.m_measureL[i] = 1;
        table.m_measureR[i] = 1;
        table.m_varL[i] = 0;
        table.m_varR[i] = 0;
        table.m_spinL[i] = 0;
        table.m_spinR[i] = 1;
        table.m_unlike[i] = 1;
    }
    CSurfaceWnd picture(kPictureWidth, kPictureHeight);
    const PictureParts parts{picture, segments, glyphs, table};
    for (auto _ : bench) {
        ShowPage(parts, 8, kModelHidden);
        benchmark::DoNotOptimize(picture.Surface().Data());
    }
    bench.counters["points"] = segments.m_segCount;
}
BENCHMARK(BM_ShowDensestPage)->Unit(benchmark::kMicrosecond);

// A whole run with its first page, as the run button does it.
void BM_RunWithPicture(benchmark::State& bench, int model) {
    static RunState state;
    static SegmentList segments;
    static GlyphTable glyphs;
    InitGlyphs(glyphs);
    CSurfaceWnd picture(kPictureWidth, kPictureHeight);
    const PictureParts parts{picture, segments, glyphs, state.m_table};
    uint32_t seed = 1;
    for (auto _ : bench) {
        RunWithPicture(state, seed++, {model, 0}, parts);
        benchmark::DoNotOptimize(picture.Surface().Data());
    }
}
BENCHMARK_CAPTURE(BM_RunWithPicture, hidden, kModelHidden)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RunWithPicture, quantum, kModelQuantum)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zavav
