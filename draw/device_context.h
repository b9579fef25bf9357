#pragma once

#include <cstdint>

#include "draw/pixel_surface.h"

namespace zavav {

using COLORREF = uint32_t;  // 0x00BBGGRR

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

struct CPoint {
    int x = 0;
    int y = 0;
    bool operator==(const CPoint&) const = default;
};

// A solid pen one pixel wide: the only pen the picture draws with, so the only
// one there is. A style or a width would be a promise LineTo does not keep.
class CPen {
  public:
    explicit CPen(COLORREF color) : m_color(color) {}
    CPen(const CPen&) = delete;
    CPen& operator=(const CPen&) = delete;

    COLORREF Color() const { return m_color; }

  private:
    COLORREF m_color;
};

// A device context on a pixel surface: a current pen and a current position.
class CDC {
  public:
    explicit CDC(PixelSurface& surface);

    // Returns the pen that was selected before, to be selected back.
    CPen* SelectObject(CPen* pen);
    CPen* SelectedPen() const { return m_pen; }
    // Returns the previous current position.
    CPoint MoveTo(int x, int y);
    // Draws from the current position to (x, y), covering the first point but not
    // the last, and makes (x, y) the current position.
    bool LineTo(int x, int y);

    // Back to the state of a freshly obtained context: stock black pen at (0, 0).
    void Reset();

  private:
    PixelSurface& m_surface;
    CPen* m_pen;
    CPoint m_position;
};

// Every pixel LineTo(x1, y1) colours after MoveTo(x0, y0), in drawing order; the
// last point is left out. Calls plot(x, y) for each.
template <typename Plot>
void WalkLine(int x0, int y0, int x1, int y1, Plot plot) {
    const int dx = x1 > x0 ? x1 - x0 : x0 - x1;
    const int dy = y1 > y0 ? y1 - y0 : y0 - y1;
    const int sx = x1 >= x0 ? 1 : -1;
    const int sy = y1 >= y0 ? 1 : -1;
    int x = x0;
    int y = y0;
    if (dx >= dy) {
        int error = 2 * dy - dx;
        for (int i = 0; i < dx; ++i) {
            plot(x, y);
            if (error > 0) {
                y += sy;
                error -= 2 * dx;
            }
            error += 2 * dy;
            x += sx;
        }
    } else {
        int error = 2 * dx - dy;
        for (int i = 0; i < dy; ++i) {
            plot(x, y);
            if (error > 0) {
                x += sx;
                error -= 2 * dy;
            }
            error += 2 * dx;
            y += sy;
        }
    }
}

}  // namespace zavav
