#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

namespace zavav {

// A menu as a list of items; the window that owns it shows it as a popup.
class CMenu {
  public:
    struct Item {
        UINT flags;
        UINT id;
        std::string text;      // UTF-8; '&' marks the mnemonic
        std::string shortcut;  // a key that chooses it, as "Ctrl+T"; empty for none
    };

    BOOL AppendMenu(UINT flags, UINT id = 0, const char* text = nullptr);
    // MF_ENABLED or MF_GRAYED, by command; returns the state before, or -1 when
    // no item has the command.
    int EnableMenuItem(UINT id, UINT enable);
    // The key that chooses the item with the command, shown beside its text and
    // working while the menu's window is active.
    void SetShortcut(UINT id, const char* shortcut);
    const std::vector<Item>& Items() const { return m_items; }
    void Reset(std::vector<Item> items) { m_items = std::move(items); }

  private:
    std::vector<Item> m_items;
};

}  // namespace zavav
