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
        std::string text;  // UTF-8; '&' marks the mnemonic
    };

    BOOL AppendMenu(UINT flags, UINT id = 0, const char* text = nullptr);
    const std::vector<Item>& Items() const { return m_items; }
    void Reset(std::vector<Item> items) { m_items = std::move(items); }

  private:
    std::vector<Item> m_items;
};

}  // namespace zavav
