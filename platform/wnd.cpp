/*
 * Translates the window calls of the dialog code into calls on the Qt widget behind a CWnd. Each
 * method uses m_widget without a null check, so Attach must have been given a widget first. Text
 * crosses this border as UTF-8.
 */
#include "platform/wnd.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace zavav {

BOOL CWnd::EnableWindow(BOOL enable) {
    // Read before the change, since the return value describes the earlier state. Qt also reports
    // a widget as disabled while its parent is.
    const BOOL wasDisabled = m_widget->isEnabled() ? FALSE : TRUE;
    m_widget->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    return m_widget->isEnabled() ? TRUE : FALSE;
}

std::string CWnd::GetWindowText() const {
    QString text;
    // These four Qt classes do not derive from each other, so the order of the tests does not
    // matter. Anything else, such as a dialog, uses its window title.
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget)) {
        text = edit->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(m_widget)) {
        text = button->text();
    } else if (auto* label = qobject_cast<QLabel*>(m_widget)) {
        text = label->text();
    } else if (auto* box = qobject_cast<QGroupBox*>(m_widget)) {
        text = box->title();
    } else {
        text = m_widget->windowTitle();
    }
    return text.toStdString();
}

void CWnd::SetWindowText(std::string_view text) {
    // The length is passed along because a string_view need not end in a zero byte.
    const QString value = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget)) {
        edit->setText(value);
        edit->setCursorPosition(0);  // a long text shows its beginning
    } else if (auto* button = qobject_cast<QAbstractButton*>(m_widget)) {
        button->setText(value);
    } else if (auto* label = qobject_cast<QLabel*>(m_widget)) {
        label->setText(value);
    } else if (auto* box = qobject_cast<QGroupBox*>(m_widget)) {
        box->setTitle(value);
    } else {
        m_widget->setWindowTitle(value);
    }
}

void CWnd::SetAccessibleName(const QString& name) {
    m_widget->setAccessibleName(name);
}

void CWnd::SetAccessibleDescription(const QString& description) {
    m_widget->setAccessibleDescription(description);
}

void CWnd::SetFocus() {
    m_widget->setFocus(Qt::OtherFocusReason);
}

}  // namespace zavav
