#pragma once

#include <cstdint>

#include "draw/pixel_surface.h"

namespace zavav {

// A surface's pixels as a canvas's ImageData takes them: bytes R, G, B, A per
// pixel, row by row. `to` holds Width() x Height() pixels.
inline void ToCanvasBytes(const PixelSurface& from, uint32_t* to) {
    const uint32_t* pixels = from.Data();
    // The surface holds 0xAARRGGBB; little-endian RGBA bytes are 0xAABBGGRR.
    for (int i = 0; i < from.Width() * from.Height(); ++i) {
        const uint32_t p = pixels[i];
        to[i] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
}

}  // namespace zavav
