/*
 * Turns trial values into the line segments of squares, arrows and boxes, one column per trial.
 * Each builder reads its array at offset plus column and places the mark at the cell's corner plus
 * a fixed inset. Everything is appended to the segment list, so nothing reaches the surface here.
 * The page only sets the number of columns while offset selects the data, so the two must describe
 * the same page.
 */
#include "picture/symbols.h"

#include "picture/layout.h"
#include "picture/squares.h"

namespace zavav {

namespace {

void AddSquareRow(SegmentList& segments, const uint8_t* values, int offset, int page, int row) {
    const int columns = ColumnCount(page);
    for (int j = 0; j < columns; ++j) {
        // In column 0 of kVarLRow the square's corner is (113, 163). A value of 0 takes five
        // segments and any other value four, so the points a row needs depend on its data.
        ForSquareSegments(
            values[offset + j], ColumnLeft(j) + kSquareInsetX, RowTop(row) + kSquareInsetY,
            [&](int x1, int y1, int x2, int y2) { segments.AddSegment(x1, y1, x2, y2); });
    }
}

// Spin 0 points up, any other value down; both end with the shaft.
void AddArrow(SegmentList& segments, int spin, int column, int row) {
    // In column 0 of kSpinLRow the shaft runs from (115, 218) to (115, 233); the barbs of an up
    // arrow end at (110, 223) and (120, 223).
    const int x = ColumnLeft(column) + kArrowInsetX;
    const int top = RowTop(row) + kArrowInsetY;
    const int bottom = top + kArrowLength;
    if (spin == 0) {
        segments.AddSegment(x, top, x - kArrowHead, top + kArrowHead);
        segments.AddSegment(x, top, x + kArrowHead, top + kArrowHead);
    } else {
        segments.AddSegment(x - kArrowHead, bottom - kArrowHead, x, bottom);
        segments.AddSegment(x + kArrowHead, bottom - kArrowHead, x, bottom);
    }
    segments.AddSegment(x, top, x, bottom);
}

}  // namespace

void AddVariableRows(SegmentList& segments, const TrialTable& table, int offset, int page) {
    AddSquareRow(segments, table.varL, offset, page, kVarLRow);
    AddSquareRow(segments, table.varR, offset, page, kVarRRow);
}

void AddSpinRows(SegmentList& segments, const TrialTable& table, int offset, int page) {
    const int columns = ColumnCount(page);
    for (int j = 0; j < columns; ++j) {
        AddArrow(segments, table.spinL[offset + j], j, kSpinLRow);
        AddArrow(segments, table.spinR[offset + j], j, kSpinRRow);
    }
}

void AddUnlikeRow(SegmentList& segments, const TrialTable& table, int offset, int page) {
    const int columns = ColumnCount(page);
    for (int j = 0; j < columns; ++j) {
        // Only the value 1 gets a box. A skipped trial leaves its cell blank, and later boxes keep
        // their own columns.
        if (table.unlike[offset + j] != 1) {
            continue;
        }
        const int left = ColumnLeft(j) + kUnlikeInset;
        const int right = left + kUnlikeBoxSize;
        const int top = RowTop(kUnlikeRow) + kUnlikeInset;
        const int bottom = top + kUnlikeBoxSize;
        segments.AddSegment(left, top, right, top);
        segments.AddSegment(left, bottom, right, bottom);
        segments.AddSegment(left, top, left, bottom);
        segments.AddSegment(right, top, right, bottom);
    }
}

}  // namespace zavav
