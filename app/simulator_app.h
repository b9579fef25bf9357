#pragma once

#include <string>

#include "platform/win_app.h"

namespace zavav {

// The application: runs the main dialog modally and ends with it.
class CSimulatorApp : public CWinApp {
  public:
    CSimulatorApp() = default;
    BOOL InitInstance() override;
    const MessageMap* GetMessageMap() const override;
    // The user's guide, in its own window.
    void WinHelp() override;
    // A tool window to open beside the dialog when it starts (zavav --open): a
    // name of kToolNames (app/tool_windows.h), or empty for none.
    void SetToolAtStart(std::string name) { m_toolAtStart = std::move(name); }

  private:
    std::string m_toolAtStart;
    static const MessageMapEntry kMessageEntries[];
    static const MessageMap kMessageMap;
};

extern CSimulatorApp theApp;

}  // namespace zavav
