/*
 * Keeps a dialog's big and small icons as plain handles and merges the pixmaps of those that are
 * set into one QIcon; with neither set, that icon is null.
 */
#include "platform/dialog_icons.h"

#include "platform/icon_resource.h"

namespace zavav {

HICON DialogIcons::Set(HICON icon, bool big) {
    HICON& slot = big ? m_big : m_small;
    const HICON previous = slot;
    slot = icon;
    return previous;
}

QIcon DialogIcons::WindowIcon() const {
    QIcon combined;
    for (HICON each : {m_big, m_small}) {
        if (each != nullptr) {
            for (const QSize& size : each->icon.availableSizes()) {
                combined.addPixmap(each->icon.pixmap(size));
            }
        }
    }
    return combined;
}

}  // namespace zavav
