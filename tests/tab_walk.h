#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

namespace zavav {

// Tab and Shift+Tab through a top-level window, as a keyboard user goes round it.
struct TabWalk {
    // The focus stops from where the walk began, once round by Tab; empty on a failure.
    std::vector<QWidget*> stops;
    // Why the walk failed: a control that keeps Tab (a trap), a round that does not
    // come back to its start, Shift+Tab not going back the same way, or an enabled
    // visible control that Tab never reaches. Empty when none.
    std::string failure;
};

namespace tab_walk {

// A control's words in a failure: its accessible name, else its class.
inline std::string Named(QWidget* widget) {
    if (widget == nullptr) {
        return "nothing";
    }
    QString name;
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget)) {
        name = face->text(QAccessible::Name);
    }
    if (name.isEmpty()) {
        name = widget->objectName();
    }
    return std::string(widget->metaObject()->className()) +
           (name.isEmpty() ? "" : " '" + name.toStdString() + "'");
}

// Keyboard focus would land here by Tab: a control that takes it, shown and enabled,
// that hands it to no other widget.
inline bool TakesTab(QWidget* widget, QWidget* window) {
    return widget->window() == window && widget->isVisible() && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           widget->focusProxy() == nullptr;
}

// The options of one choice are one stop, moved within by the arrows: Tab lands on the
// checked one only.
inline bool SameChoice(QWidget* a, QWidget* b) {
    auto* first = qobject_cast<QAbstractButton*>(a);
    auto* second = qobject_cast<QAbstractButton*>(b);
    if (first == nullptr || second == nullptr) {
        return false;
    }
    if (first->group() != nullptr) {
        return first->group() == second->group() && first->group()->exclusive();
    }
    return first->autoExclusive() && second->autoExclusive() &&
           first->parentWidget() == second->parentWidget();
}

inline QWidget* PressTab(QWidget* window, bool back) {
    QWidget* at = window->focusWidget();
    QTest::keyClick(at != nullptr ? at : window, back ? Qt::Key_Backtab : Qt::Key_Tab,
                    back ? Qt::ShiftModifier : Qt::NoModifier);
    return window->focusWidget();
}

// Once round from the focus by Tab (or Shift+Tab), stopping at the start; a failure
// when a press leaves the focus where it was or the round closes elsewhere.
inline std::string GoRound(QWidget* window, bool back, std::vector<QWidget*>& stops) {
    const char* key = back ? "Shift+Tab" : "Tab";
    QWidget* start = window->focusWidget();
    stops = {start};
    const auto widgets = window->findChildren<QWidget*>();
    for (qsizetype press = 0; press <= widgets.size(); ++press) {
        QWidget* before = stops.back();
        QWidget* now = PressTab(window, back);
        if (now == start) {
            return {};
        }
        if (now == before) {
            return std::string(key) + " stays on " + Named(now);
        }
        if (std::find(stops.begin(), stops.end(), now) != stops.end()) {
            return std::string(key) + " goes round from " + Named(now) +
                   " without coming back to " + Named(start);
        }
        stops.push_back(now);
    }
    return std::string(key) + " never comes back to " + Named(start);
}

}  // namespace tab_walk

// Walks `window` (shown) by Tab from its focus, or from the first stop when nothing
// has it, then back by Shift+Tab, and looks for controls that Tab missed.
inline TabWalk WalkTabs(QWidget* window) {
    using namespace tab_walk;
    TabWalk walk;
    window->activateWindow();
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; })) {
        walk.failure = "the window does not become active";
        return walk;
    }
    if (window->focusWidget() == nullptr) {
        PressTab(window, false);
    }
    if (window->focusWidget() == nullptr) {
        walk.failure = "Tab gives no control the focus";
        return walk;
    }
    std::vector<QWidget*> forward;
    if (walk.failure = GoRound(window, false, forward); !walk.failure.empty()) {
        return walk;
    }
    std::vector<QWidget*> backward;
    if (walk.failure = GoRound(window, true, backward); !walk.failure.empty()) {
        return walk;
    }
    std::reverse(backward.begin() + 1, backward.end());
    if (backward != forward) {
        walk.failure = "Shift+Tab does not go back the way Tab came";
        return walk;
    }
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!TakesTab(widget, window) ||
            std::find(forward.begin(), forward.end(), widget) != forward.end()) {
            continue;
        }
        const bool choiceReached = std::any_of(
            forward.begin(), forward.end(), [widget](QWidget* s) { return SameChoice(s, widget); });
        if (!choiceReached) {
            walk.failure = "Tab never reaches " + Named(widget);
            return walk;
        }
    }
    walk.stops = std::move(forward);
    return walk;
}

}  // namespace zavav
