#include "app/simulator_app.h"

#include "dialog/simulator_dlg.h"

namespace zavav {

CSimulatorApp theApp;

const MessageMapEntry CSimulatorApp::kMessageEntries[] = {
    OnCommand<&CWinApp::OnHelp>(ID_HELP),
};
const MessageMap CSimulatorApp::kMessageMap = {nullptr, kMessageEntries};

const MessageMap* CSimulatorApp::GetMessageMap() const {
    return &kMessageMap;
}

BOOL CSimulatorApp::InitInstance() {
    CSimulatorDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();  // OK and Cancel end the program alike
    m_pMainWnd = nullptr;

    // No application message loop: the program ends with its dialog.
    return FALSE;
}

}  // namespace zavav
