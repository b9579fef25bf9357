#include "draw/device_context.h"

namespace zavav {

namespace {

CPen& StockBlackPen() {
    static CPen pen(RGB(0, 0, 0));
    return pen;
}

uint32_t ToPixel(COLORREF color) {
    const uint32_t r = color & 0xFF;
    const uint32_t g = (color >> 8) & 0xFF;
    const uint32_t b = (color >> 16) & 0xFF;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

}  // namespace

CDC::CDC(PixelSurface& surface) : m_surface(surface), m_pen(&StockBlackPen()) {}

CPen* CDC::SelectObject(CPen* pen) {
    CPen* previous = m_pen;
    m_pen = pen;
    return previous;
}

CPoint CDC::MoveTo(int x, int y) {
    const CPoint previous = m_position;
    m_position = {x, y};
    return previous;
}

bool CDC::LineTo(int x, int y) {
    const uint32_t pixel = ToPixel(m_pen->Color());
    const CPoint from = m_position;
    // Straight lines are most of every picture: fill them as runs. The pixels are
    // the same as the walk's: first point in, last point out.
    if (from.y == y) {
        if (x >= from.x) {
            m_surface.FillRow(y, from.x, x, pixel);
        } else {
            m_surface.FillRow(y, x + 1, from.x + 1, pixel);
        }
        m_position = {x, y};
        return true;
    }
    if (from.x == x) {
        if (y >= from.y) {
            m_surface.FillColumn(x, from.y, y, pixel);
        } else {
            m_surface.FillColumn(x, y + 1, from.y + 1, pixel);
        }
        m_position = {x, y};
        return true;
    }
    WalkLine(m_position.x, m_position.y, x, y,
             [&](int px, int py) { m_surface.Set(px, py, pixel); });
    m_position = {x, y};
    return true;
}

void CDC::Reset() {
    m_pen = &StockBlackPen();
    m_position = {};
}

}  // namespace zavav
