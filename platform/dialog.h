#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/data_exchange.h"
#include "platform/dialog_icons.h"
#include "platform/dialog_template.h"
#include "platform/dialog_timers.h"
#include "platform/dialog_window.h"
#include "platform/system_menu.h"
#include "platform/wnd.h"

namespace zavav {

// A dialog built from a template, run modally (DoModal) or created for a test
// (Create). Messages reach its handlers through the static message maps.
class CDialog : public CWnd, private DialogWindowEvents {
  public:
    explicit CDialog(const DialogTemplate& dialogTemplate, CWnd* parent = nullptr);
    ~CDialog() override;

    // Creates the window, runs OnInitDialog, shows it and returns when it ends.
    INT_PTR DoModal();
    // Creates and shows the window without a loop of its own; for tests and hosts.
    BOOL Create();
    void DestroyWindow();
    // The result EndDialog gave, -1 while the dialog runs.
    INT_PTR Result() const { return m_result; }

    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    void EndDialog(int result);
    CWnd* GetDlgItem(int id) const;
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs);
    CMenu* GetSystemMenu(BOOL revert);
    HICON SetIcon(HICON icon, BOOL big);
    HICON GetIcon(BOOL big) const { return m_icons.Get(big != FALSE); }
    BOOL IsIconic() const;
    void GetClientRect(CRect* rect) const;
    // True only while the dialog handles WM_PAINT: the one time it may paint.
    bool IsPainting() const { return m_painting; }

    // Sends a message through the message maps now; what no map takes gets the
    // default processing. Commands no window takes go on to the application.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    const DialogTemplate& Template() const { return m_template; }
    const MessageMap* GetMessageMap() const override;

    virtual BOOL OnInitDialog();

  protected:
    virtual void DoDataExchange(CDataExchange*) {}
    virtual void OnOK();
    virtual void OnCancel();
    // The default processing of the message being handled.
    LRESULT Default();

    // The base of every dialog's own message map.
    static const MessageMap kMessageMap;

  private:
    // What the window reports (DialogWindowEvents).
    void Command(UINT id) override;
    void SystemCommand(UINT id) override;
    void ShowSystemMenu(const QPoint& at) override;
    void TimerFired(int toolkitTimerId) override;
    bool FocusNext(bool forward) override;
    bool Paint() override;

    BOOL CreateHidden();
    void BuildControls();
    void CheckRadio(std::size_t index);
    void MoveInRadioGroup(std::size_t index, bool forward);
    // The control a stop of the tab chain gives the focus to; null when it can
    // take none (hidden or disabled).
    QWidget* TabTarget(std::size_t index) const;
    void DefaultProcessing(const Message& msg);

    const DialogTemplate& m_template;
    CWnd* m_parent;
    DialogWindow* m_window = nullptr;  // owned by the toolkit's parent chain
    std::vector<std::unique_ptr<CWnd>> m_controls;
    std::map<int, CWnd*> m_byId;
    std::vector<std::size_t> m_tabChain;
    DialogTimers m_timers;
    SystemMenu m_systemMenu;
    DialogIcons m_icons;
    INT_PTR m_result = -1;
    const Message* m_current = nullptr;  // the message being handled, for Default()
    bool m_painting = false;
    bool m_defaultPaint = false;

    static const MessageMapEntry kMessageEntries[];
};

}  // namespace zavav
