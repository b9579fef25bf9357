#pragma once

#include <QIcon>

#include "platform/win_types.h"

namespace zavav {

// A dialog's two icons, the big one and the small one, and the window icon that
// offers the sizes of both.
class DialogIcons {
  public:
    // Returns the icon that was set before.
    HICON Set(HICON icon, bool big);
    HICON Get(bool big) const { return big ? m_big : m_small; }
    QIcon WindowIcon() const;

  private:
    HICON m_big = nullptr;
    HICON m_small = nullptr;
};

}  // namespace zavav
