// How a dialog's messages reach their handlers: its message maps first, then the
// application for commands, then the default processing.
#include "platform/dialog.h"
#include "platform/win_app.h"

namespace zavav {

const MessageMapEntry CDialog::kMessageEntries[] = {
    OnCommand<&CDialog::OnOK>(IDOK),
    OnCommand<&CDialog::OnCancel>(IDCANCEL),
};
const MessageMap CDialog::kMessageMap = {nullptr, kMessageEntries};

const MessageMap* CDialog::GetMessageMap() const {
    return &kMessageMap;
}

LRESULT CDialog::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const Message msg{message, wParam, lParam};
    const Message* outer = m_current;
    m_current = &msg;
    LRESULT result = 0;
    if (!Dispatch(msg, result)) {
        if (message == WM_COMMAND && AfxGetApp() != nullptr && AfxGetApp()->Dispatch(msg, result)) {
            // Commands no window takes go to the application (the help command).
        } else {
            DefaultProcessing(msg);
        }
    }
    m_current = outer;
    return result;
}

LRESULT CDialog::Default() {
    if (m_current != nullptr) {
        DefaultProcessing(*m_current);
    }
    return 0;
}

void CDialog::DefaultProcessing(const Message& msg) {
    switch (msg.message) {
        case WM_SYSCOMMAND:
            if ((msg.wParam & 0xFFF0) == SC_CLOSE) {
                SendMessage(WM_COMMAND, IDCANCEL);
            }
            break;
        case WM_PAINT:
            m_defaultPaint = true;
            break;
        default:
            break;  // nothing else has default work here
    }
}

}  // namespace zavav
