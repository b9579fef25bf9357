#pragma once

#include <functional>

#include "platform/menu.h"

class QPoint;
class QWidget;

namespace zavav {

// A dialog's system menu: the close item, then whatever the dialog appends.
class SystemMenu {
  public:
    SystemMenu() { Revert(); }

    CMenu& Menu() { return m_menu; }
    // Back to the close item alone.
    void Revert();
    // Shows the menu at a point of the owner's window and hands the command of
    // the chosen item, if any, to choose.
    void Popup(QWidget* owner, const QPoint& at, const std::function<void(UINT)>& choose) const;
    // Makes the items' shortcuts work in the owner's window: each hands its item's
    // command to choose, unless the item is grayed by then.
    void InstallShortcuts(QWidget* owner, const std::function<void(UINT)>& choose) const;

  private:
    CMenu m_menu;
};

}  // namespace zavav
