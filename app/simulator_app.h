#pragma once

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

  private:
    static const MessageMapEntry kMessageEntries[];
    static const MessageMap kMessageMap;
};

extern CSimulatorApp theApp;

}  // namespace zavav
