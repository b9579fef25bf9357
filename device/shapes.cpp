/*
 * Draws filled and framed shapes as rows and columns of one-pixel pen lines. Each drawing function
 * holds a PenScope, which selects a pen of the colour and puts the previous one back at the end.
 * LineTo() leaves out its end point, so passing right or bottom as the end keeps rectangles
 * half-open.
 */
#include "device/shapes.h"

#include <cmath>

namespace zavav {

namespace {

// A pen of the colour for the length of one shape.
class PenScope {
  public:
    PenScope(CDC& dc, COLORREF color)
        : m_dc(dc), m_pen(color), m_previous(dc.SelectObject(&m_pen)) {}
    ~PenScope() { m_dc.SelectObject(m_previous); }
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;

  private:
    CDC& m_dc;
    // Declared before m_previous: members are initialised in this order, and SelectObject() needs
    // the finished pen.
    CPen m_pen;
    CPen* m_previous;
};

void Row(CDC& dc, int y, int left, int right) {
    dc.MoveTo(left, y);
    dc.LineTo(right, y);
}

}  // namespace

void FillRect(CDC& dc, COLORREF color, int left, int top, int right, int bottom) {
    PenScope pen(dc, color);
    for (int y = top; y < bottom; ++y) {
        Row(dc, y, left, right);
    }
}

void FrameRect(CDC& dc, COLORREF color, int left, int top, int right, int bottom, int width) {
    PenScope pen(dc, color);
    for (int i = 0; i < width; ++i) {
        Row(dc, top + i, left, right);
        Row(dc, bottom - 1 - i, left, right);
        dc.MoveTo(left + i, top);
        dc.LineTo(left + i, bottom);
        dc.MoveTo(right - 1 - i, top);
        dc.LineTo(right - 1 - i, bottom);
    }
}

void FillDisc(CDC& dc, COLORREF color, int cx, int cy, int r) {
    PenScope pen(dc, color);
    for (int dy = -r; dy <= r; ++dy) {
        // The added r widens the rows: with r = 6 the top row gets sqrt(6) cut to 2, five pixels
        // instead of one.
        const int half = static_cast<int>(std::sqrt(static_cast<double>(r * r + r - dy * dy)));
        Row(dc, cy + dy, cx - half, cx + half + 1);
    }
}

void ThickLine(CDC& dc, COLORREF color, int x1, int y1, int x2, int y2, int width) {
    PenScope pen(dc, color);
    // Width 3 gives the offsets -1..1, width 4 gives -1..2.
    const int from = -(width - 1) / 2;
    for (int oy = from; oy < from + width; ++oy) {
        for (int ox = from; ox < from + width; ++ox) {
            dc.MoveTo(x1 + ox, y1 + oy);
            dc.LineTo(x2 + ox, y2 + oy);
            dc.LineTo(x2 + ox + 1, y2 + oy);  // LineTo leaves its last point out
        }
    }
}

void DashedRow(CDC& dc, COLORREF color, int y, int left, int right, int dash) {
    PenScope pen(dc, color);
    for (int x = left; x < right; x += 2 * dash) {
        Row(dc, y, x, x + dash < right ? x + dash : right);
    }
}

}  // namespace zavav
