#pragma once

#include "platform/message_map.h"
#include "platform/win_types.h"
#include "platform/wnd.h"

namespace zavav {

// The application object. Exactly one exists; its constructor registers it, and
// AfxWinMain starts the toolkit and calls its InitInstance.
class CWinApp : public CCmdTarget {
  public:
    CWinApp();
    ~CWinApp() override;

    // FALSE ends the program once it returns (no message loop of the application).
    virtual BOOL InitInstance() { return FALSE; }
    // The program's help: there is no help content, so this shows nothing.
    void OnHelp();
    int HelpRequests() const { return m_helpRequests; }

    CWnd* m_pMainWnd = nullptr;

  private:
    int m_helpRequests = 0;
};

CWinApp* AfxGetApp();

// Starts the toolkit on argv, runs the application object's InitInstance and
// returns the exit status.
int AfxWinMain(int argc, char** argv);

}  // namespace zavav
