/*
 * Turns text into a grid of modules with libqrencode and draws that grid for a terminal or as SVG.
 * Both drawings take the grid from EncodeQr, whose size is 0 when encoding failed.
 */
#include "server/qr_code.h"

#include <qrencode.h>

#include <string>

namespace zavav {

namespace {

// The standard's quiet zone is four modules; a terminal's margin already gives some.
constexpr int kTerminalQuietZone = 2;
constexpr int kSvgQuietZone = 4;

}  // namespace

QrModules EncodeQr(std::string_view text) {
    QrModules qr;
    const std::string copy(text);
    // Version 0 lets the library pick the smallest code that fits; the final 1 keeps upper and
    // lower case apart.
    QRcode* code = QRcode_encodeString(copy.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (code == nullptr) {
        return qr;
    }
    qr.size = code->width;
    qr.dark.resize(static_cast<size_t>(qr.size * qr.size));
    for (size_t i = 0; i < qr.dark.size(); ++i) {
        // Only the lowest bit says dark or light; the others describe the module's role.
        qr.dark[i] = (code->data[i] & 1) != 0;
    }
    QRcode_free(code);
    return qr;
}

std::string QrTerminalText(const QrModules& qr) {
    std::string text;
    const int from = -kTerminalQuietZone;
    const int to = qr.size + kTerminalQuietZone;
    // Size 21 gives rows -2 to 22, 25 in all, so 13 lines; the last has only an upper half. At()
    // is false outside the code, which makes the margin light.
    for (int y = from; y < to; y += 2) {
        for (int x = from; x < to; ++x) {
            const bool topLight = !qr.At(x, y);
            const bool bottomLight = y + 1 < to && !qr.At(x, y + 1);
            text += topLight && bottomLight ? "█" : topLight ? "▀" : bottomLight ? "▄" : " ";
        }
        text += '\n';
    }
    return text;
}

std::string QrSvg(const QrModules& qr) {
    const int side = qr.size + 2 * kSvgQuietZone;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                      std::to_string(side) + ' ' + std::to_string(side) +
                      "\" shape-rendering=\"crispEdges\"><rect width=\"100%\" height=\"100%\" "
                      "fill=\"#fff\"/><path fill=\"#000\" d=\"";
    for (int y = 0; y < qr.size; ++y) {
        for (int x = 0; x < qr.size; ++x) {
            if (qr.At(x, y)) {
                // One unit square per dark module, moved by the margin: module (0, 0) becomes "M4
                // 4h1v1h-1z".
                svg += 'M' + std::to_string(x + kSvgQuietZone) + ' ' +
                       std::to_string(y + kSvgQuietZone) + "h1v1h-1z";
            }
        }
    }
    svg += "\"/></svg>\n";
    return svg;
}

}  // namespace zavav
