#include "app/simulator_app.h"

#include "app/tool_windows.h"
#include "dialog/simulator_dlg.h"
#include "help/show_help.h"

namespace zavav {

CSimulatorApp theApp;

const MessageMapEntry CSimulatorApp::kMessageEntries[] = {
    OnCommand<&CWinApp::OnHelp>(ID_HELP),
};
const MessageMap CSimulatorApp::kMessageMap = {nullptr, kMessageEntries};

const MessageMap* CSimulatorApp::GetMessageMap() const {
    return &kMessageMap;
}

void CSimulatorApp::WinHelp() {
    ShowHelp();
}

BOOL CSimulatorApp::InitInstance() {
    ToolWindows tools;
    CSimulatorDlg dlg;
    tools.AddTo(dlg);
    if (!m_toolAtStart.empty()) {
        tools.OpenAtStart(dlg, m_toolAtStart);
    }
    m_pMainWnd = &dlg;
    dlg.DoModal();  // OK and Cancel end the program alike
    m_pMainWnd = nullptr;
    CloseHelp();  // the guide's window ends with the program

    // No application message loop: the program ends with its dialog.
    return FALSE;
}

}  // namespace zavav
