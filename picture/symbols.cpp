#include "picture/symbols.h"

#include "picture/layout.h"
#include "picture/squares.h"

namespace zavav {

namespace {

constexpr int kSquareLeft = 113;
constexpr int kLeftSquareTop = 163;   // row 4
constexpr int kRightSquareTop = 193;  // row 5
constexpr int kShaftX = 115;
constexpr int kLeftArrowTop = 218;  // row 6; the right arrow is 30 lower

void AddSquareRow(SegmentList& segments, const uint8_t* values, int offset, int page, int top) {
    const int columns = ColumnCount(page);
    for (int j = 0; j < columns; ++j) {
        ForSquareSegments(
            values[offset + j], kSquareLeft + kCellSize * j, top,
            [&](int x1, int y1, int x2, int y2) { segments.AddSegment(x1, y1, x2, y2); });
    }
}

// Spin 0 points up, any other value down; both end with the shaft.
void AddArrow(SegmentList& segments, int spin, int c, int top) {
    const int x = kShaftX + c;
    const int bottom = top + 15;
    if (spin == 0) {
        segments.AddSegment(x, top, x - 5, top + 5);
        segments.AddSegment(x, top, x + 5, top + 5);
    } else {
        segments.AddSegment(x - 5, bottom - 5, x, bottom);
        segments.AddSegment(x + 5, bottom - 5, x, bottom);
    }
    segments.AddSegment(x, top, x, bottom);
}

}  // namespace

void AddVariableRows(SegmentList& segments, const TrialTable& table, int offset, int page) {
    AddSquareRow(segments, table.m_varL, offset, page, kLeftSquareTop);
    AddSquareRow(segments, table.m_varR, offset, page, kRightSquareTop);
}

void AddSpinRows(SegmentList& segments, const TrialTable& table, int offset, int page) {
    const int columns = ColumnCount(page);
    for (int j = 0; j < columns; ++j) {
        AddArrow(segments, table.m_spinL[offset + j], kCellSize * j, kLeftArrowTop);
        AddArrow(segments, table.m_spinR[offset + j], kCellSize * j, kLeftArrowTop + kCellSize);
    }
}

void AddUnlikeRow(SegmentList& segments, const TrialTable& table, int offset, int page) {
    const int columns = ColumnCount(page);
    for (int j = 0; j < columns; ++j) {
        if (table.m_unlike[offset + j] != 1) {
            continue;
        }
        const int left = 107 + kCellSize * j;
        const int right = left + 15;
        const int top = 277;
        const int bottom = 292;
        segments.AddSegment(left, top, right, top);
        segments.AddSegment(left, bottom, right, bottom);
        segments.AddSegment(left, top, left, bottom);
        segments.AddSegment(right, top, right, bottom);
    }
}

}  // namespace zavav
