/*
 * Replays the collected points as pen strokes in a single pen session, leaving the list unchanged
 * so that it can be drawn again.
 */
#include "picture/segment_list.h"

#include "picture/draw_with_pen.h"

namespace zavav {

void FlushSegments(const SegmentList& segments, CSurfaceWnd& picture) {
    DrawWithPen(picture, RGB(0, 0, 0), [&](CDC& dc) {
        for (int k = 0; k + 1 < segments.segCount; k += 2) {
            dc.MoveTo(segments.segX[k], segments.segY[k]);
            dc.LineTo(segments.segX[k + 1], segments.segY[k + 1]);
        }
    });
}

}  // namespace zavav
