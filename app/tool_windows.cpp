#include "app/tool_windows.h"

#include "dialog/resource.h"
#include "dialog/simulator_dlg.h"
#include "explorewindow/explore_window.h"
#include "labwindow/stats_window.h"
#include "platform/win_app.h"

namespace zavav {

namespace {

// F1 in a tool window asks for the program's help as F1 in the main dialog does.
void ShowProgramHelp() {
    if (CWinApp* app = AfxGetApp()) {
        app->OnHelp();
    }
}

}  // namespace

void ToolWindows::AddTo(CSimulatorDlg& dlg) {
    dlg.AddToolWindow(IDM_STATISTICS, LoadResourceString(IDS_STATISTICS),
                      [this](const DialogView& view) {
                          if (m_stats == nullptr) {
                              m_stats = new StatsWindow(view.owner, view.owner->font());
                              m_stats->SetHelpHandler(ShowProgramHelp);
                          }
                          m_stats->ShowWithChoices(view.choices);
                      });
    dlg.AddToolWindow(IDM_EXPLORER, LoadResourceString(IDS_EXPLORER),
                      [this](const DialogView& view) {
                          if (m_explore == nullptr) {
                              m_explore = new ExploreWindow(view.owner, view.owner->font());
                              m_explore->SetHelpHandler(ShowProgramHelp);
                          }
                          m_explore->ShowWithChoices(view.choices);
                      });
}

StatsWindow* ToolWindows::Statistics() const {
    return m_stats;
}

ExploreWindow* ToolWindows::Explorer() const {
    return m_explore;
}

}  // namespace zavav
