#pragma once

#include <string>
#include <string_view>

#include "platform/message_map.h"
#include "platform/win_types.h"

class QString;
class QWidget;

namespace zavav {

class CSurfaceWnd;

// A window: a dialog or one of its controls, backed by a Qt widget.
class CWnd : public CCmdTarget {
  public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Returns whether the window was disabled before, as the platform does.
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    std::string GetWindowText() const;
    void SetWindowText(std::string_view text);
    void SetFocus();
    // What a screen reader says of the window: its name and a longer description.
    void SetAccessibleName(const QString& name);
    void SetAccessibleDescription(const QString& description);

    // The kept drawing surface of a picture control; null for other windows.
    virtual CSurfaceWnd* DrawingSurface() { return nullptr; }

    // For the platform and for tests that drive the real widgets.
    QWidget* Widget() const { return m_widget; }
    void Attach(QWidget* widget) { m_widget = widget; }

  protected:
    QWidget* m_widget = nullptr;
};

}  // namespace zavav
