/*
 * Keeps menu items in the order they were appended and changes them by command id; the lookups
 * skip separators, whose default id 0 is no command.
 */
#include "platform/menu.h"

namespace zavav {

BOOL CMenu::AppendMenu(UINT flags, UINT id, const char* text) {
    m_items.push_back({flags, id, (flags & MF_SEPARATOR) || text == nullptr ? "" : text, {}});
    return TRUE;
}

int CMenu::EnableMenuItem(UINT id, UINT enable) {
    for (Item& item : m_items) {
        if (!(item.flags & MF_SEPARATOR) && item.id == id) {
            const int before = static_cast<int>(item.flags & MF_GRAYED);
            item.flags = (item.flags & ~MF_GRAYED) | (enable & MF_GRAYED);
            return before;
        }
    }
    return -1;
}

// Unlike EnableMenuItem, which stops at the first match, this gives the key to every item with the
// id.
void CMenu::SetShortcut(UINT id, const char* shortcut) {
    for (Item& item : m_items) {
        if (!(item.flags & MF_SEPARATOR) && item.id == id) {
            item.shortcut = shortcut;
        }
    }
}

}  // namespace zavav
