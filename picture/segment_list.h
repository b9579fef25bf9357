#pragma once

#include <cstdint>

#include "draw/surface_wnd.h"

namespace zavav {

// The display list of one page: points 2k and 2k+1 form segment k, drawn from the
// first to the second. Collected by the row builders, drawn by FlushSegments.
struct SegmentList {
    // The densest page needs 2894 points.
    static constexpr int kCapacity = 3240;

    int32_t segX[kCapacity];
    int32_t segY[kCapacity];
    int32_t segCount = 0;

    // Points beyond the capacity are dropped rather than written past the arrays.
    void AddSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        if (segCount > kCapacity - 2) {
            return;
        }
        segX[segCount] = x1;
        segY[segCount] = y1;
        segX[segCount + 1] = x2;
        segY[segCount + 1] = y2;
        segCount += 2;
    }
    // Only the count: the arrays keep their old contents.
    void Clear() { segCount = 0; }
};

// Draws every segment in list order with a black pen one pixel wide.
void FlushSegments(const SegmentList& segments, CSurfaceWnd& picture);

}  // namespace zavav
