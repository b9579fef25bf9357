#include "platform/menu.h"

namespace zavav {

BOOL CMenu::AppendMenu(UINT flags, UINT id, const char* text) {
    m_items.push_back({flags, id, (flags & MF_SEPARATOR) || text == nullptr ? "" : text});
    return TRUE;
}

}  // namespace zavav
