#pragma once

#include "draw/surface_wnd.h"
#include "picture/glyphs.h"

namespace zavav {

// Drawn straight onto the picture, not through the segment list.
// Whitens the grid's columns, x kGridLeft..kGridRight-1, over y kEraseTop..
// kEraseBottom: the grid's right line and the legend survive.
void ErasePicture(CSurfaceWnd& picture);
void DrawGrid(CSurfaceWnd& picture);
// The key of the eight instruction sets, left of the grid.
void DrawLegend(CSurfaceWnd& picture, const GlyphTable& glyphs);

}  // namespace zavav
