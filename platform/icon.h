#pragma once

#include "platform/win_types.h"

namespace zavav {

// An icon from XPM images (16 colours here): one per size, largest first.
HICON LoadIconFromXpm(const char* const* large, const char* const* small);

// Icon sizes the platform reports, as the system metrics do.
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
int GetSystemMetrics(int index);

}  // namespace zavav
