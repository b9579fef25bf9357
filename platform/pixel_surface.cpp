/*
 * Allocates a block of 32-bit pixels and fills it with one value.
 */
#include "platform/pixel_surface.h"

#include <algorithm>

namespace zavav {

// Widening before the multiplication keeps a large product from overflowing int.
PixelSurface::PixelSurface(int width, int height, uint32_t fill)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height, fill) {}

void PixelSurface::Fill(uint32_t pixel) { std::fill(m_pixels.begin(), m_pixels.end(), pixel); }

}  // namespace zavav
