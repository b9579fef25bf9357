#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zavav {

// A QR code's modules, row by row, true where dark; empty when `text` does not fit.
struct QrModules {
    int size = 0;
    std::vector<bool> dark;
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < size && y < size && dark[static_cast<size_t>(y * size + x)];
    }
};

QrModules EncodeQr(std::string_view text);

// The code drawn with half blocks for a terminal, two rows of modules to a line, light
// modules drawn (as terminals show light text on dark), inside a quiet zone.
std::string QrTerminalText(const QrModules& qr);

// The code as a standalone SVG image, dark on white, one unit a module.
std::string QrSvg(const QrModules& qr);

}  // namespace zavav
