#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/data_exchange.h"
#include "platform/dialog_template.h"
#include "platform/menu.h"
#include "platform/wnd.h"

class QPaintEvent;

namespace zavav {

class DialogWindow;
class CPaintDC;

// A dialog built from a template, run modally (DoModal) or created for a test
// (Create). Messages reach its handlers through the static message maps.
class CDialog : public CWnd {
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
    HICON GetIcon(BOOL big) const { return big ? m_bigIcon : m_smallIcon; }
    BOOL IsIconic() const;
    void GetClientRect(CRect* rect) const;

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
    friend class DialogWindow;
    friend class CPaintDC;

    BOOL CreateHidden();
    void BuildControls();
    void ShowSystemMenu(int x, int y);
    void DefaultProcessing(const Message& msg);
    void OnTimerEvent(int qtTimerId);

    const DialogTemplate& m_template;
    CWnd* m_parent;
    DialogWindow* m_window = nullptr;  // owned by Qt's parent chain
    std::vector<std::unique_ptr<CWnd>> m_controls;
    std::map<int, CWnd*> m_byId;
    std::map<int, UINT_PTR> m_timers;  // Qt timer id -> our id
    CMenu m_systemMenu;
    HICON m_bigIcon = nullptr;
    HICON m_smallIcon = nullptr;
    INT_PTR m_result = -1;
    const Message* m_current = nullptr;  // the message being handled, for Default()
    bool m_defaultPaint = false;
    QPaintEvent* m_paintEvent = nullptr;  // set while WM_PAINT is handled

    static const MessageMapEntry kMessageEntries[];
};

}  // namespace zavav
