#pragma once

#include "draw/device_context.h"
#include "draw/surface_wnd.h"

namespace zavav {

// One drawing operation on the picture: a context and a pen of the given colour
// that live exactly as long as the operation.
template <typename Draw>
void DrawWithPen(CSurfaceWnd& picture, COLORREF color, Draw draw) {
    CDC* dc = picture.GetDC();
    CPen pen(color);
    CPen* previous = dc->SelectObject(&pen);
    draw(*dc);
    dc->SelectObject(previous);
    picture.ReleaseDC(dc);
}

}  // namespace zavav
