#include "picture/frame.h"

#include "picture/layout.h"
#include "picture/pen_frame.h"
#include "picture/squares.h"
#include "sim/instruction_sets.h"

namespace zavav {

void ErasePicture(CSurfaceWnd& picture) {
    DrawWithPen(picture, RGB(255, 255, 255), [](CDC& dc) {
        for (int y = 20; y <= 319; ++y) {
            dc.MoveTo(kGridLeft, y);
            dc.LineTo(kGridRight, y);
        }
    });
}

void DrawGrid(CSurfaceWnd& picture) {
    DrawWithPen(picture, RGB(0, 0, 0), [](CDC& dc) {
        for (int y = kGridTop; y <= kGridBottom; y += kCellSize) {
            dc.MoveTo(kGridLeft, y);
            dc.LineTo(kGridRight, y);
        }
        for (int x = kGridLeft; x <= kGridRight; x += kCellSize) {
            dc.MoveTo(x, kGridTop);
            dc.LineTo(x, kGridBottom);
        }
    });
}

void DrawLegend(CSurfaceWnd& picture, const GlyphTable& glyphs) {
    auto line = [](CDC& dc) {
        return [&dc](int x1, int y1, int x2, int y2) {
            dc.MoveTo(x1, y1);
            dc.LineTo(x2, y2);
        };
    };
    DrawWithPen(picture, RGB(0, 0, 0), [&](CDC& dc) {
        for (int i = 0; i < kInstructionSetCount; ++i) {
            const int t = 20 + 30 * i;
            const int b = t + 15;
            dc.MoveTo(20, t);
            dc.LineTo(65, t);
            dc.MoveTo(20, b);
            dc.LineTo(65, b);
            for (int x = 20; x <= 65; x += 15) {
                dc.MoveTo(x, t);
                dc.LineTo(x, b);
            }
            for (int k = 0; k < kSettingCount; ++k) {
                ForSquareSegments(InstructionSetTable[i][k], 25 + 15 * k, t + 5, line(dc));
            }
        }
        for (int i = 0; i < kInstructionSetCount; ++i) {
            ForGlyphSegments(glyphs, i + 1, 5, 20 + 30 * i, line(dc));
        }
    });
}

}  // namespace zavav
