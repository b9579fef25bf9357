#include <gtest/gtest.h>

#include "tests/picture_fixture.h"

namespace zavav {
namespace {

// Every page of a few runs, pinned: the pixels after every page step and the
// display list of every page, folded into one number per run.
struct PinCase {
    const char* name;
    uint32_t seed;
    RunChoices choices;
    uint64_t pixels;
    uint64_t segments;
};

uint64_t Fold(uint64_t h, uint64_t v) {
    return (h ^ v) * 1099511628211ull;
}

uint64_t SegmentHash(const SegmentList& list) {
    uint64_t h = 1469598103934665603ull;
    h = Fold(h, static_cast<uint64_t>(list.segCount));
    for (int k = 0; k < list.segCount; ++k) {
        h = Fold(h, static_cast<uint32_t>(list.segX[k]));
        h = Fold(h, static_cast<uint32_t>(list.segY[k]));
    }
    return h;
}

TEST(PagePins, EveryPageOfARunForwardAndBack) {
    const PinCase cases[] = {
        {"hidden_excluded",
         1,
         {Model::kHidden, Sets::kExcluded},
         9264824917351393649ull,
         4082726132369282637ull},
        {"hidden_all",
         12345,
         {Model::kHidden, Sets::kAll},
         10153900109238455066ull,
         16224139460548948231ull},
        {"quantum",
         7,
         {Model::kQuantum, Sets::kExcluded},
         5215073227521106946ull,
         15856013269889008787ull},
        {"quantum_after_hidden",
         8,
         {Model::kQuantum, Sets::kAll},
         16556642530801583913ull,
         2579186789159868567ull},
        {"no_model",
         9,
         {Model::kNone, Sets::kExcluded},
         2216411987146238889ull,
         14726321068766124147ull},
    };
    for (const PinCase& c : cases) {
        PictureFixture f;
        if (std::string(c.name) == "quantum_after_hidden") {
            f.RunThenPageForward(3, {Model::kHidden, Sets::kAll});
        }
        f.RunThenPageForward(c.seed, c.choices);
        uint64_t pixels = PixelHash(f.surface.Pixels());
        uint64_t segments = SegmentHash(f.segments);
        for (int step = 0; step < 34 + 34; ++step) {
            if (step < 34) {
                StepPageForward(f.page);
            } else {
                StepPageBack(f.page);
            }
            ShowPage(f.Picture(), f.page, c.choices.model);
            pixels = Fold(pixels, PixelHash(f.surface.Pixels()));
            segments = Fold(segments, SegmentHash(f.segments));
        }
        EXPECT_EQ(pixels, c.pixels) << c.name;
        EXPECT_EQ(segments, c.segments) << c.name;
    }
}

}  // namespace
}  // namespace zavav
