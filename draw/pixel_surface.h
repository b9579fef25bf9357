#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zavav {

// A block of 32-bit pixels, 0xFFRRGGBB, row by row; the layout Qt paints directly.
class PixelSurface {
  public:
    static constexpr uint32_t kWhite = 0xFFFFFFFFu;
    static constexpr uint32_t kBlack = 0xFF000000u;

    PixelSurface(int width, int height, uint32_t fill = kWhite);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    uint32_t At(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    // Outside the surface nothing happens: drawing is clipped to it.
    void Set(int x, int y, uint32_t pixel) {
        if (Contains(x, y)) {
            m_pixels[static_cast<std::size_t>(y) * m_width + x] = pixel;
        }
    }
    void Fill(uint32_t pixel);
    // Pixels x0..x1-1 of row y and y0..y1-1 of column x, clipped to the surface.
    void FillRow(int y, int x0, int x1, uint32_t pixel);
    void FillColumn(int x, int y0, int y1, uint32_t pixel);
    const uint32_t* Data() const { return m_pixels.data(); }
    bool operator==(const PixelSurface& other) const = default;

  private:
    int m_width;
    int m_height;
    std::vector<uint32_t> m_pixels;  // sized once, never resized
};

}  // namespace zavav
