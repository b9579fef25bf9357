#pragma once

#include <QDialog>

#include "platform/win_types.h"

namespace zavav {

// What a dialog's window reports to its dialog, as messages and requests; the
// window reaches nothing else of the dialog.
class DialogWindowEvents {
  public:
    virtual void Command(UINT id) = 0;        // WM_COMMAND
    virtual void SystemCommand(UINT id) = 0;  // WM_SYSCOMMAND
    virtual void ShowSystemMenu(const QPoint& at) = 0;
    virtual void TimerFired(int toolkitTimerId) = 0;
    // Tab or Shift+Tab; false when no control can take the focus.
    virtual bool FocusNext(bool forward) = 0;
    // WM_PAINT; true when the default painting is to follow.
    virtual bool Paint() = 0;

  protected:
    ~DialogWindowEvents() = default;
};

// The toolkit window of a dialog: turns the toolkit's events into the dialog's
// messages. Enter, Escape, F1, Alt+Space, the close box, a right click outside
// the controls, timers and paint events.
class DialogWindow : public QDialog {
  public:
    DialogWindow(DialogWindowEvents& events, QWidget* parent);

    void reject() override { m_events.Command(IDCANCEL); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override { return m_events.FocusNext(next); }
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    DialogWindowEvents& m_events;
};

}  // namespace zavav
