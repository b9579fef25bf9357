#pragma once

namespace zavav {

// Template and control ids of the main dialog.
inline constexpr int IDD_MAIN = 102;

inline constexpr int IDC_PICTURE = 1001;
inline constexpr int IDC_SETS_ALL = 1009;       // "１と５を使用する"
inline constexpr int IDC_SETS_EXCLUDED = 1010;  // "１と５を使用しない", group start
inline constexpr int IDC_MODEL_HIDDEN = 1011;   // "使用する", group start
inline constexpr int IDC_RUN = 1015;
inline constexpr int IDC_PREV_PAGE = 1016;
inline constexpr int IDC_NEXT_PAGE = 1017;
inline constexpr int IDC_PAGE_NUMBER = 1018;
inline constexpr int IDC_COMMON_COUNTS = 1020;
inline constexpr int IDC_MEASURE_L_COUNTS = 1021;
inline constexpr int IDC_MEASURE_R_COUNTS = 1022;
inline constexpr int IDC_UNLIKE_COUNT = 1023;
inline constexpr int IDC_UNLIKE_RATE = 1024;
inline constexpr int IDC_MODEL_QUANTUM = 1025;  // "使用しない"

inline constexpr unsigned kOptionTimer = 1;
inline constexpr unsigned kOptionTimerMs = 100;

}  // namespace zavav
