#pragma once

namespace zavav {

// The picture control's client area: 575 x 205 dialog units at (5, 45), converted
// at base units of 7 x 12 pixels edge by edge.
inline constexpr int kPictureWidth = 1006;
inline constexpr int kPictureHeight = 307;

// The table grid: 30 columns and 9 rows of 30 pixels. Everything is in fixed
// pixels; nothing scales with the control.
inline constexpr int kGridLeft = 100;
inline constexpr int kGridTop = 30;
inline constexpr int kCellSize = 30;
inline constexpr int kColumns = 30;

// The grid's rows, top to bottom: one per array of the trial table, under the
// trial numbers.
enum GridRow : int {
    kNumberRow,
    kCommonRow,
    kMeasureLRow,
    kMeasureRRow,
    kVarLRow,
    kVarRRow,
    kSpinLRow,
    kSpinRRow,
    kUnlikeRow,
    kGridRowCount,
};

constexpr int ColumnLeft(int column) {
    return kGridLeft + column * kCellSize;
}
constexpr int RowTop(int row) {
    return kGridTop + row * kCellSize;
}

inline constexpr int kGridRight = ColumnLeft(kColumns);    // 1000
inline constexpr int kGridBottom = RowTop(kGridRowCount);  // 300

// The band a page erases: the grid's columns from the legend's top to below the
// grid, so that the grid's right line and the legend survive.
inline constexpr int kEraseTop = 20;
inline constexpr int kEraseBottom = 319;  // inclusive

// Stroke digits: a cell 0..kGlyphWidth across and 0..kGlyphHeight down. The middle
// bar lies at kGlyphMiddle; upper side strokes end, and lower ones begin, at
// kGlyphSideSplit.
inline constexpr int kGlyphWidth = 4;
inline constexpr int kGlyphHeight = 9;
inline constexpr int kGlyphMiddle = 4;
inline constexpr int kGlyphSideSplit = 5;

// Where the marks sit in a cell, from the cell's top-left corner.
inline constexpr int kGlyphInsetY = 10;      // every digit's top
inline constexpr int kNumberInsetX = 5;      // the hundreds digit of a trial number
inline constexpr int kNumberDigitPitch = 7;  // from one digit of a trial number to the next
inline constexpr int kRowDigitInsetX = 12;   // the one digit of a value row
inline constexpr int kSquareInsetX = 13;     // a variable's square
inline constexpr int kSquareInsetY = 13;
inline constexpr int kSquareSize = 5;
inline constexpr int kArrowInsetX = kCellSize / 2;  // a spin arrow's shaft
inline constexpr int kArrowInsetY = 8;
inline constexpr int kArrowLength = 15;
inline constexpr int kArrowHead = 5;    // each barb reaches this far across and along
inline constexpr int kUnlikeInset = 7;  // an unlike box, the same inset across and down
inline constexpr int kUnlikeBoxSize = 15;

// The legend, left of the grid: for each instruction set a row of three boxes
// (one per setting) holding the set's answer squares, and its number to the left.
inline constexpr int kLegendLeft = 20;
inline constexpr int kLegendTop = 20;
inline constexpr int kLegendRowPitch = kCellSize;
inline constexpr int kLegendBoxSize = 15;
inline constexpr int kLegendSquareInset = (kLegendBoxSize - kSquareSize) / 2;
inline constexpr int kLegendLabelLeft = 5;

// Paging: 34 pages of 30 trials, the last with 10.
inline constexpr int kLastPage = 33;
inline constexpr int kTrialsPerPage = 30;

// Columns of a page: 10 on the last page, 30 on every other.
constexpr int ColumnCount(int page) {
    return page == kLastPage ? 10 : kColumns;
}

}  // namespace zavav
