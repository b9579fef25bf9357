#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "draw/surface_wnd.h"
#include "picture/glyphs.h"
#include "picture/layout.h"
#include "picture/page.h"
#include "picture/segment_list.h"

namespace zavav {

using Segment = std::array<int, 4>;

inline std::vector<Segment> SegmentsOf(const SegmentList& list, int firstPoint = 0,
                                       int count = -1) {
    std::vector<Segment> out;
    for (int k = firstPoint; k + 1 < list.segCount; k += 2) {
        if (count >= 0 && static_cast<int>(out.size()) == count) {
            break;
        }
        out.push_back({list.segX[k], list.segY[k], list.segX[k + 1], list.segY[k + 1]});
    }
    return out;
}

// FNV-1a over the pixels: pins a whole picture in one number.
inline uint64_t PixelHash(const PixelSurface& s) {
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < s.Width() * s.Height(); ++i) {
        h = (h ^ s.Data()[i]) * 1099511628211ull;
    }
    return h;
}

// The table picture the dialog owns, on a fresh surface of the control's size.
struct PictureFixture {
    PictureFixture() { InitGlyphs(glyphs); }
    TablePicture Picture() { return {surface, segments, glyphs, state.table}; }

    // A run as the run button performs it, then presses of ">" as the dialog
    // handles them.
    void RunThenPageForward(uint32_t seed, RunChoices choices, int presses = 0) {
        page = 0;
        RunWithPicture(state, seed, choices, Picture());
        for (int p = 0; p < presses; ++p) {
            StepPageForward(page);
            ShowPage(Picture(), page, choices.model);
        }
    }

    CSurfaceWnd surface{kPictureWidth, kPictureHeight};
    SegmentList segments;
    GlyphTable glyphs;
    RunState state;
    int page = 0;  // the page on the screen
};

}  // namespace zavav
