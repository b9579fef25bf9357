#pragma once

#include <string_view>

namespace zavav {

// Puts text (UTF-8) on the system clipboard.
void SetClipboardText(std::string_view text);

}  // namespace zavav
