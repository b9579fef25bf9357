#pragma once

#include "platform/win_types.h"

namespace zavav {

inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDS_STATISTICS = 102;
inline constexpr int IDR_MAINFRAME = 128;
// A system-menu command: its low four bits stay zero, the system uses them.
inline constexpr UINT IDM_ABOUTBOX = 0x0010;
inline constexpr UINT IDM_STATISTICS = 0x0020;  // opens the statistics window

// The program's icon: 32 x 32 and 16 x 16, 16 colours.
HICON LoadMainIcon();
// A string of the program's string table; empty for an unknown id.
const char* LoadResourceString(int id);

inline constexpr char kCopyright[] = "Copyright (C) 2026 Zavav";

}  // namespace zavav
