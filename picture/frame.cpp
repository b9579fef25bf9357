#include "picture/frame.h"

#include "picture/draw_with_pen.h"
#include "picture/layout.h"
#include "picture/squares.h"
#include "sim/instruction_sets.h"

namespace zavav {

void ErasePicture(CSurfaceWnd& picture) {
    DrawWithPen(picture, RGB(255, 255, 255), [](CDC& dc) {
        for (int y = kEraseTop; y <= kEraseBottom; ++y) {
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
        constexpr int right = kLegendLeft + kSettingCount * kLegendBoxSize;
        for (int i = 0; i < kInstructionSetCount; ++i) {
            const int t = kLegendTop + kLegendRowPitch * i;
            const int b = t + kLegendBoxSize;
            dc.MoveTo(kLegendLeft, t);
            dc.LineTo(right, t);
            dc.MoveTo(kLegendLeft, b);
            dc.LineTo(right, b);
            for (int x = kLegendLeft; x <= right; x += kLegendBoxSize) {
                dc.MoveTo(x, t);
                dc.LineTo(x, b);
            }
            for (int k = 0; k < kSettingCount; ++k) {
                ForSquareSegments(InstructionSetTable[i][k],
                                  kLegendLeft + kLegendBoxSize * k + kLegendSquareInset,
                                  t + kLegendSquareInset, line(dc));
            }
        }
        for (int i = 0; i < kInstructionSetCount; ++i) {
            ForGlyphSegments(glyphs, i + 1, kLegendLabelLeft, kLegendTop + kLegendRowPitch * i,
                             line(dc));
        }
    });
}

}  // namespace zavav
