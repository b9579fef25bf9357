#pragma once

#include "platform/dialog.h"

namespace zavav {

// The About box's template: the program's icon, name, version and copyright.
extern const DialogTemplate kAboutDialogTemplate;

// The About box: OK, Enter, Escape and the close box end it.
class CAboutDlg : public CDialog {
  public:
    explicit CAboutDlg(CWnd* parent = nullptr) : CDialog(kAboutDialogTemplate, parent) {}
    const MessageMap* GetMessageMap() const override;

  private:
    static const MessageMap kMessageMap;
};

}  // namespace zavav
