#pragma once

#include "platform/win_types.h"

namespace zavav {

// Control ids of the main dialog.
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

// The About box's item of the system menu: its text in the string table, and its
// command, whose low four bits stay zero because the system uses them.
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDS_STATISTICS = 102;
inline constexpr int IDS_EXPLORER = 103;
inline constexpr int IDS_DEVICE = 104;
inline constexpr UINT IDM_ABOUTBOX = 0x0010;
inline constexpr UINT IDM_STATISTICS = 0x0020;  // opens the statistics window
inline constexpr UINT IDM_EXPLORER = 0x0030;    // opens the explorer window
inline constexpr UINT IDM_DEVICE = 0x0040;      // opens the apparatus window
inline constexpr int IDS_COPY_COMMAND = 105;
inline constexpr UINT IDM_COPY_COMMAND = 0x0050;  // copies the tool's command of the run

// The program's icon: 32 x 32 and 16 x 16, 16 colours.
HICON LoadMainIcon();
// A string of the program's string table; empty for an unknown id.
const char* LoadResourceString(int id);

}  // namespace zavav
