#pragma once

#include <string>

#include "platform/pixel_surface.h"

namespace zavav {

// Writes the surface as an 8-bit RGB PNG, each pixel enlarged to scale x scale.
// Writes to a temporary file beside the target and renames it at the end, so a
// failure leaves no file behind. Returns an empty string or the reason it failed.
std::string WritePng(const PixelSurface& surface, int scale, const std::string& path);

}  // namespace zavav
