#include "platform/dialog_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTimerEvent>

#include "platform/dialog_accessible.h"

namespace zavav {

DialogWindow::DialogWindow(DialogWindowEvents& events, QWidget* parent)
    : QDialog(parent), m_events(events) {
    InstallDialogAccessibility();
    // Alt+Space is the window's whatever has the focus: a shortcut is taken
    // before the focused control sees the key, which would press a button.
    // Shift+F10 and the Menu key too, as window managers often take Alt+Space.
    for (const QKeySequence& key :
         {QKeySequence(Qt::ALT | Qt::Key_Space), QKeySequence(Qt::SHIFT | Qt::Key_F10),
          QKeySequence(Qt::Key_Menu)}) {
        auto* systemMenuKey = new QShortcut(key, this);
        QObject::connect(systemMenuKey, &QShortcut::activated,
                         [this] { m_events.ShowSystemMenu(QPoint(0, 0)); });
    }
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        // Enter clicks the push button that has the focus; anywhere else it
        // gives command 1, the default button's.
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (button != nullptr && button->window() == this && button->isEnabled()) {
            button->click();
        } else {
            m_events.Command(IDOK);
        }
    } else if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        m_events.Command(IDCANCEL);
    } else if (key == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        m_events.Command(ID_HELP);
    } else {
        event->ignore();
    }
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    // The dialog decides: closing is the system command, which gives command 2.
    event->ignore();
    m_events.SystemCommand(SC_CLOSE);
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (childAt(event->pos()) == nullptr) {
        m_events.ShowSystemMenu(event->pos());
    }
}

void DialogWindow::timerEvent(QTimerEvent* event) {
    m_events.TimerFired(event->timerId());
}

void DialogWindow::paintEvent(QPaintEvent* event) {
    if (m_events.Paint()) {
        QDialog::paintEvent(event);
    }
}

}  // namespace zavav
