#include "draw/dialog_units.h"

namespace zavav {

namespace {

int MulDivRound(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : -((-product + half) / denominator));
}

}  // namespace

int DluToPixelsX(int units) {
    return MulDivRound(units, kBaseUnitX, 4);
}

int DluToPixelsY(int units) {
    return MulDivRound(units, kBaseUnitY, 8);
}

PixelRect DluToPixels(DluRect rect) {
    const int left = DluToPixelsX(rect.x);
    const int top = DluToPixelsY(rect.y);
    const int right = DluToPixelsX(rect.x + rect.width);
    const int bottom = DluToPixelsY(rect.y + rect.height);
    return {left, top, right - left, bottom - top};
}

}  // namespace zavav
