#pragma once

#include "draw/device_context.h"

namespace zavav {

// The few shapes the apparatus is made of, each drawn in its own colour with the
// context's one-pixel pen and restoring the pen it found. Rectangles are
// half-open: left..right-1, top..bottom-1.
void FillRect(CDC& dc, COLORREF color, int left, int top, int right, int bottom);
void FrameRect(CDC& dc, COLORREF color, int left, int top, int right, int bottom, int width = 1);
// Every pixel within radius r of the centre (a little rounder than exact).
void FillDisc(CDC& dc, COLORREF color, int cx, int cy, int r);
// A line `width` pixels across, both ends included.
void ThickLine(CDC& dc, COLORREF color, int x1, int y1, int x2, int y2, int width);
// A horizontal line of dashes `dash` long with gaps as long.
void DashedRow(CDC& dc, COLORREF color, int y, int left, int right, int dash);

}  // namespace zavav
