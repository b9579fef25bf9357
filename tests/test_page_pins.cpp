#include <gtest/gtest.h>

#include "tests/picture_fixture.h"

namespace zavav {
namespace {

// Every page of a few runs, pinned: the pixels after every page step and the
// display list of every page, folded into one number per run.
struct PinCase {
    const char* name;
    uint32_t seed;
    int model;
    int sets;
    uint64_t pixels;
    uint64_t segments;
};

uint64_t Fold(uint64_t h, uint64_t v) {
    return (h ^ v) * 1099511628211ull;
}

uint64_t SegmentHash(const SegmentList& list) {
    uint64_t h = 1469598103934665603ull;
    h = Fold(h, static_cast<uint64_t>(list.m_segCount));
    for (int k = 0; k < list.m_segCount; ++k) {
        h = Fold(h, static_cast<uint32_t>(list.m_segX[k]));
        h = Fold(h, static_cast<uint32_t>(list.m_segY[k]));
    }
    return h;
}

TEST(PagePins, EveryPageOfARunForwardAndBack) {
    const PinCase cases[] = {
        {"hidden_excluded", 1, 0, 0, 9264824917351393649ull, 4082726132369282637ull},
        {"hidden_all", 12345, 0, 1, 10153900109238455066ull, 16224139460548948231ull},
        {"quantum", 7, 1, 0, 5215073227521106946ull, 15856013269889008787ull},
        {"quantum_after_hidden", 8, 1, -1, 16556642530801583913ull, 2579186789159868567ull},
        {"no_model", 9, -1, 0, 2216411987146238889ull, 14726321068766124147ull},
    };
    for (const PinCase& c : cases) {
        PictureFixture f;
        if (std::string(c.name) == "quantum_after_hidden") {
            RunWithPicture(f.state, 3, {0, 1}, f.Parts());
        }
        RunWithPicture(f.state, c.seed, {c.model, c.sets}, f.Parts());
        uint64_t pixels = PixelHash(f.picture.Surface());
        uint64_t segments = SegmentHash(f.segments);
        for (int step = 0; step < 34 + 34; ++step) {
            if (step < 34) {
                StepPageForward(f.state.m_page, f.state.m_pageNumber);
            } else {
                StepPageBack(f.state.m_page, f.state.m_pageNumber);
            }
            ShowPage(f.Parts(), f.state.m_page, c.model);
            pixels = Fold(pixels, PixelHash(f.picture.Surface()));
            segments = Fold(segments, SegmentHash(f.segments));
        }
        EXPECT_EQ(pixels, c.pixels) << c.name;
        EXPECT_EQ(segments, c.segments) << c.name;
    }
}

}  // namespace
}  // namespace zavav
