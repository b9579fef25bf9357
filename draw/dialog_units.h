#pragma once

namespace zavav {

// Dialog units are fixed at base units of 7 x 12 pixels: 4 units across are 7
// pixels, 8 units down are 12.
inline constexpr int kBaseUnitX = 7;
inline constexpr int kBaseUnitY = 12;

struct DluRect {
    int x, y, width, height;
};

struct PixelRect {
    int x, y, width, height;
    bool operator==(const PixelRect&) const = default;
};

// Converts edge by edge, so that neighbouring controls share their edges; halves
// round away from zero.
int DluToPixelsX(int units);
int DluToPixelsY(int units);
PixelRect DluToPixels(DluRect rect);

}  // namespace zavav
