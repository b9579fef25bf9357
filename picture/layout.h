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
inline constexpr int kGridRight = 1000;
inline constexpr int kGridBottom = 300;
inline constexpr int kCellSize = 30;
inline constexpr int kColumns = 30;
inline constexpr int kRows = 9;

// Paging: 34 pages of 30 trials, the last with 10.
inline constexpr int kLastPage = 33;
inline constexpr int kTrialsPerPage = 30;

// Columns of a page: 10 on the last page, 30 on every other.
constexpr int ColumnCount(int page) {
    return page == kLastPage ? 10 : kColumns;
}

}  // namespace zavav
