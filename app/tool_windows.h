#pragma once

#include <QPointer>

namespace zavav {

class CSimulatorDlg;
class DeviceWindow;
class ExploreWindow;
class StatsWindow;

// The windows the main dialog's system menu opens. Each is made at its first
// opening as a window of the dialog's own (Qt deletes it with the dialog, and the
// dialog's modal loop does not block it), and raised by the next ones.
class ToolWindows {
  public:
    // Adds their items to the dialog's system menu: statistics, explorer, then the
    // apparatus, which follows the dialog's runs. Lives as long as the dialog.
    void AddTo(CSimulatorDlg& dlg);

    // Each window once the menu has opened it; null before, and after the dialog ends.
    StatsWindow* Statistics() const;
    ExploreWindow* Explorer() const;
    DeviceWindow* Device() const;

  private:
    QPointer<StatsWindow> m_stats;
    QPointer<ExploreWindow> m_explore;
    QPointer<DeviceWindow> m_device;
};

}  // namespace zavav
