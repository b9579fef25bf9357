#pragma once

#include <string>

#include "draw/pixel_surface.h"

namespace zavav {

// Writes the surface as an 8-bit RGB PNG, each pixel enlarged to scale x scale.
// Written safely (files/safe_file.h): a failure leaves what stood at the path as
// it was. Returns an empty string or the one-line reason it failed.
std::string WritePng(const PixelSurface& surface, int scale, const std::string& path);

}  // namespace zavav
