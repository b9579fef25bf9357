#include "picture/segment_list.h"

#include "picture/pen_frame.h"

namespace zavav {

void FlushSegments(const SegmentList& segments, CSurfaceWnd& picture) {
    DrawWithPen(picture, RGB(0, 0, 0), [&](CDC& dc) {
        for (int k = 0; k + 1 < segments.m_segCount; k += 2) {
            dc.MoveTo(segments.m_segX[k], segments.m_segY[k]);
            dc.LineTo(segments.m_segX[k + 1], segments.m_segY[k + 1]);
        }
    });
}

}  // namespace zavav
