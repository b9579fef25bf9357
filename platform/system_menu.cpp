/*
 * Builds a dialog's system menu from a list of items, which stays the single source for both ways
 * of choosing: Popup makes a fresh QMenu from it each time, and InstallShortcuts makes lasting
 * keys that look into it again when pressed.
 */
#include "platform/system_menu.h"

#include <QMenu>
#include <QPoint>
#include <QShortcut>
#include <QWidget>

#include "platform/translation.h"

namespace zavav {

namespace {
// The one item every system menu starts with.
const CMenu::Item kCloseItem = {
    MF_STRING, SC_CLOSE, ZAVAV_TRANSLATABLE("Dialog", "閉じる(&C)"), {}};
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
            QString text = DialogText(item.text.c_str());
            if (!item.shortcut.empty()) {
                // QMenu shows what follows a tab in its shortcut column; the key itself works
                // through InstallShortcuts.
                text += QLatin1Char('\t') + QString::fromStdString(item.shortcut);
            }
            // Holding choose by reference is enough, as exec below returns before the caller's
            // function can go.
            QAction* action = menu.addAction(text, [&choose, id] { choose(id); });
            action->setEnabled(!(item.flags & MF_GRAYED));
        }
    }
    menu.exec(owner->mapToGlobal(at));
}

// Call this once the items are complete: one appended later gets no key, and a second call would
// make the same keys ambiguous.
void SystemMenu::InstallShortcuts(QWidget* owner, const std::function<void(UINT)>& choose) const {
    for (const CMenu::Item& item : m_menu.Items()) {
        if (item.shortcut.empty()) {
            continue;
        }
        auto* shortcut = new QShortcut(
            QKeySequence(QString::fromStdString(item.shortcut), QKeySequence::PortableText), owner);
        const UINT id = item.id;
        // The shortcut outlives this call, so choose is copied; this menu must live as long as the
        // owner's shortcuts can fire.
        QObject::connect(shortcut, &QShortcut::activated, [this, choose, id] {
            for (const CMenu::Item& now : m_menu.Items()) {
                if (now.id == id && !(now.flags & (MF_SEPARATOR | MF_GRAYED))) {
                    choose(id);
                    return;
                }
            }
        });
    }
}

}  // namespace zavav
