#pragma once

#include "picture/layout.h"

namespace zavav {

// The mark of an answer or variable: filled for 0, hollow for any other value.
// Shared by the legend and the variable rows. The square's top-left corner is
// (left, top); emit(x1, y1, x2, y2) gets each line in drawing order.
template <typename Emit>
void ForSquareSegments(int value, int left, int top, Emit emit) {
    const int right = left + kSquareSize;
    const int bottom = top + kSquareSize;
    if (value == 0) {
        for (int y = top; y < bottom; ++y) {
            emit(left, y, right, y);
        }
    } else {
        emit(left, top, right, top);
        emit(left, bottom, right, bottom);
        emit(left, top, left, bottom);
        emit(right, top, right, bottom);
    }
}

}  // namespace zavav
