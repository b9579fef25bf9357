#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "picture/glyphs.h"
#include "picture/layout.h"
#include "picture/page.h"
#include "picture/segment_list.h"
#include "platform/surface_wnd.h"

namespace zavav {

using Segment = std::array<int, 4>;

inline std::vector<Segment> SegmentsOf(const SegmentList& list, int firstPoint = 0,
                                       int count = -1) {
    std::vector<Segment> out;
    for (int k = firstPoint; k + 1 < list.m_segCount; k += 2) {
        if (count >= 0 && static_cast<int>(out.size()) == count) {
            break;
        }
        out.push_back({list.m_segX[k], list.m_segY[k], list.m_segX[k + 1], list.m_segY[k + 1]});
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

// The parts the dialog owns, on a fresh picture of the control's size.
struct PictureFixture {
    PictureFixture() { InitGlyphs(glyphs); }
    PictureParts Parts() { return {picture, segments, glyphs, state.m_table}; }

    CSurfaceWnd picture{kPictureWidth, kPictureHeight};
    SegmentList segments;
    GlyphTable glyphs;
    RunState state;
};

}  // namespace zavav
