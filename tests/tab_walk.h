// The keyboard's walk through a window: Tab (or Shift+Tab) pressed as a user presses
// it, from the control that has the focus until the focus comes back to it. Any
// window's test can take it: it knows nothing of the window but its widgets.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QList>
#include <QString>
#include <QTest>
#include <QWidget>

namespace zavav {

struct TabWalk {
    QList<QWidget*> stops;  // the widgets that had the focus, in order, each once
    QString failure;        // empty when the walk came back to its start
};

// How a failure names a widget: its accessible name, or that of the control it
// stands in for (the line edit of a spin box), else its text or its class.
inline QString DescribeStop(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        if (!w->accessibleName().isEmpty()) {
            return QStringLiteral("%1 (%2)").arg(w->accessibleName(),
                                                 widget->metaObject()->className());
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            return QStringLiteral("%1 (%2)").arg(button->text(), widget->metaObject()->className());
        }
    }
    return QString::fromLatin1(widget->metaObject()->className());
}

// Whether the keyboard should reach `widget` by Tab: shown, enabled, taking focus
// by Tab, and not handing its focus to another. A radio button of a group that is not
// checked is reached by the arrows from the checked one instead.
inline bool IsTabStop(const QWidget* widget) {
    if (!widget->isVisible() || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus) ||
        widget->focusProxy() != nullptr) {
        return false;
    }
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (button != nullptr && !button->isChecked()) {
        if (const QButtonGroup* group = button->group(); group != nullptr && group->exclusive()) {
            return group->checkedButton() == nullptr;
        }
        if (button->autoExclusive() && button->isCheckable()) {
            for (const QAbstractButton* sibling :
                 button->parentWidget()->findChildren<QAbstractButton*>(
                     Qt::FindDirectChildrenOnly)) {
                if (sibling->autoExclusive() && sibling->isChecked()) {
                    return false;
                }
            }
        }
    }
    return true;
}

// Presses Tab (Shift+Tab when `backwards`) from the window's focus until the focus is
// back where it began. Fails on a control the key cannot leave, on a cycle that never
// comes back, on the focus leaving the window, and on a control the keyboard should
// reach (IsTabStop) that the walk never reached.
inline TabWalk WalkTabs(QWidget* window, bool backwards = false) {
    TabWalk walk;
    // Keys go to the active window; another (an owner dialog) may hold that on a
    // platform without a window manager.
    window->activateWindow();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; })) {
        walk.failure = QStringLiteral("the window does not become active");
        return walk;
    }
    if (window->focusWidget() == nullptr || !window->focusWidget()->isVisible()) {
        window->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Tab);
    }
    QWidget* const start = QApplication::focusWidget();
    if (start == nullptr || start->window() != window) {
        walk.failure = QStringLiteral("nothing in the window has the focus");
        return walk;
    }
    const int limit = static_cast<int>(window->findChildren<QWidget*>().size()) + 1;
    QWidget* at = start;
    for (int step = 0; step < limit; ++step) {
        walk.stops << at;
        if (backwards) {
            QTest::keyClick(at, Qt::Key_Backtab, Qt::ShiftModifier);
        } else {
            QTest::keyClick(at, Qt::Key_Tab);
        }
        QWidget* next = QApplication::focusWidget();
        if (next == nullptr || next->window() != window) {
            walk.failure =
                QStringLiteral("the focus leaves the window from %1").arg(DescribeStop(at));
            return walk;
        }
        if (next == at) {
            walk.failure = QStringLiteral("the key never leaves %1").arg(DescribeStop(at));
            return walk;
        }
        if (next == start) {
            break;
        }
        if (walk.stops.contains(next)) {
            walk.failure = QStringLiteral("a trap: the walk circles back to %1 and never to %2")
                               .arg(DescribeStop(next), DescribeStop(start));
            return walk;
        }
        at = next;
    }
    if (QApplication::focusWidget() != start) {
        walk.failure = QStringLiteral("the walk does not come back to %1").arg(DescribeStop(start));
        return walk;
    }
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() == window && IsTabStop(widget) && !walk.stops.contains(widget)) {
            walk.failure =
                QStringLiteral("the keyboard never reaches %1").arg(DescribeStop(widget));
            return walk;
        }
    }
    return walk;
}

}  // namespace zavav
