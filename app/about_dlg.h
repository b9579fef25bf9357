#pragma once

#include "platform/dialog.h"

namespace zavav {

// Template 100: the program's name, version and copyright.
extern const DialogTemplate kAboutDialogTemplate;

class CAboutDlg : public CDialog {
  public:
    explicit CAboutDlg(CWnd* parent = nullptr) : CDialog(kAboutDialogTemplate, parent) {}
    const MessageMap* GetMessageMap() const override;

  protected:
    void DoDataExchange(CDataExchange* pDX) override { CDialog::DoDataExchange(pDX); }

  private:
    static const MessageMap kMessageMap;
};

}  // namespace zavav
