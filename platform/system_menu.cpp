#include "platform/system_menu.h"

#include <QMenu>
#include <QPoint>
#include <QWidget>

#include "platform/translation.h"

namespace zavav {

namespace {
// The one item every system menu starts with.
const CMenu::Item kCloseItem = {MF_STRING, SC_CLOSE, ZAVAV_TRANSLATABLE("Dialog", "閉じる(&C)")};
}  // namespace

void SystemMenu::Revert() {
    m_menu.Reset({kCloseItem});
}

void SystemMenu::Popup(QWidget* owner, const QPoint& at,
                       const std::function<void(UINT)>& choose) const {
    QMenu menu(owner);
    for (const CMenu::Item& item : m_menu.Items()) {
        if (item.flags & MF_SEPARATOR) {
            menu.addSeparator();
        } else {
            const UINT id = item.id;
            menu.addAction(DialogText(item.text.c_str()), [&choose, id] { choose(id); });
        }
    }
    menu.exec(owner->mapToGlobal(at));
}

}  // namespace zavav
