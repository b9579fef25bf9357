#include "draw/pixel_surface.h"

#include <algorithm>
#include <cwchar>

namespace zavav {

PixelSurface::PixelSurface(int width, int height, uint32_t fill)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height, fill) {}

void PixelSurface::Fill(uint32_t pixel) {
    std::fill(m_pixels.begin(), m_pixels.end(), pixel);
}

void PixelSurface::FillRow(int y, int x0, int x1, uint32_t pixel) {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, m_width);
    if (y < 0 || y >= m_height || x0 >= x1) {
        return;
    }
    // wchar_t is 32 bits here, and the C library's wmemset picks the widest stores
    // the processor has; erasing the table is most of a page's drawing time.
    static_assert(sizeof(wchar_t) == sizeof(uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(&m_pixels[static_cast<std::size_t>(y) * m_width + x0]),
                 static_cast<wchar_t>(pixel), static_cast<std::size_t>(x1 - x0));
}

void PixelSurface::FillColumn(int x, int y0, int y1, uint32_t pixel) {
    y0 = std::max(y0, 0);
    y1 = std::min(y1, m_height);
    if (x < 0 || x >= m_width) {
        return;
    }
    for (int y = y0; y < y1; ++y) {
        m_pixels[static_cast<std::size_t>(y) * m_width + x] = pixel;
    }
}

}  // namespace zavav
