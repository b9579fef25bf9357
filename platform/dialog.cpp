#include "platform/dialog.h"

#include <QRadioButton>

#include "platform/control_factory.h"
#include "platform/control_order.h"
#include "platform/window_placement.h"

namespace zavav {

CDialog::CDialog(const DialogTemplate& dialogTemplate, CWnd* parent)
    : m_template(dialogTemplate), m_parent(parent) {}

CDialog::~CDialog() {
    DestroyWindow();
}

BOOL CDialog::Create() {
    if (!CreateHidden()) {
        return FALSE;
    }
    m_window->show();
    return TRUE;
}

BOOL CDialog::CreateHidden() {
    if (m_window != nullptr) {
        return FALSE;
    }
    QWidget* parent = m_parent != nullptr ? m_parent->Widget() : nullptr;
    m_window = new DialogWindow(*this, parent);
    Attach(m_window);
    m_result = -1;
    SetUpDialogWindow(*m_window, m_template);
    m_systemMenu.Revert();
    BuildControls();

    if (OnInitDialog()) {
        for (const ControlTemplate& c : m_template.controls) {
            if (IsTabStop(c) && GetDlgItem(c.id)->IsWindowEnabled()) {
                GetDlgItem(c.id)->SetFocus();
                break;
            }
        }
    }
    if (parent == nullptr) {
        CentreOnScreen(*m_window);
    }
    return TRUE;
}

INT_PTR CDialog::DoModal() {
    // Shown by exec() only: modality must be set before the window first shows.
    if (!CreateHidden()) {
        return -1;
    }
    m_window->exec();
    const INT_PTR result = m_result;
    DestroyWindow();
    return result;
}

void CDialog::DestroyWindow() {
    if (m_window == nullptr) {
        return;
    }
    m_timers.KillAll(*m_window);
    m_byId.clear();
    m_controls.clear();
    delete m_window;
    m_window = nullptr;
    Attach(nullptr);
}

void CDialog::BuildControls() {
    const auto& controls = m_template.controls;
    QWidget* previousTabStop = nullptr;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& c = controls[i];
        std::unique_ptr<CWnd> wnd = CreateControl(c, m_window);
        QWidget* widget = wnd->Widget();
        const UINT id = static_cast<UINT>(c.id);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (c.kind == ControlKind::kAutoRadioButton) {
                QObject::connect(button, &QAbstractButton::clicked, [this, i, id] {
                    CheckRadio(i);
                    SendMessage(WM_COMMAND, id);
                });
            } else {
                QObject::connect(button, &QAbstractButton::clicked,
                                 [this, id] { SendMessage(WM_COMMAND, id); });
            }
        }
        if (IsTabStop(c)) {
            if (previousTabStop != nullptr) {
                QWidget::setTabOrder(previousTabStop, widget);
            }
            previousTabStop = widget;
        }
        if (c.id != kNoId) {
            m_byId[c.id] = wnd.get();
        }
        m_controls.push_back(std::move(wnd));
    }
}

void CDialog::CheckRadio(std::size_t index) {
    const auto& controls = m_template.controls;
    QWidget* clicked = GetDlgItem(controls[index].id)->Widget();
    for (int id : RadioGroupFrom(controls, GroupStart(controls, index))) {
        auto* radio = static_cast<QRadioButton*>(GetDlgItem(id)->Widget());
        radio->setChecked(radio == clicked);
    }
}

BOOL CDialog::OnInitDialog() {
    return UpdateData(FALSE);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const DataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) {
        return;
    }
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int result) {
    m_result = result;
    if (m_window != nullptr) {
        m_window->done(result);
    }
}

CWnd* CDialog::GetDlgItem(int id) const {
    const auto found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : found->second;
}

UINT_PTR CDialog::SetTimer(UINT_PTR id, UINT elapseMs) {
    if (m_window == nullptr) {
        return 0;
    }
    return m_timers.Set(*m_window, id, elapseMs);
}

CMenu* CDialog::GetSystemMenu(BOOL revert) {
    if (revert) {
        m_systemMenu.Revert();
        return nullptr;
    }
    return &m_systemMenu.Menu();
}

HICON CDialog::SetIcon(HICON icon, BOOL big) {
    const HICON previous = m_icons.Set(icon, big != FALSE);
    if (m_window != nullptr && icon != nullptr) {
        m_window->setWindowIcon(m_icons.WindowIcon());
    }
    return previous;
}

void CDialog::GetClientRect(CRect* rect) const {
    *rect = {};
    if (m_window != nullptr) {
        rect->right = m_window->width();
        rect->bottom = m_window->height();
    }
}

BOOL CDialog::IsIconic() const {
    return m_window != nullptr && m_window->isMinimized() ? TRUE : FALSE;
}

void CDialog::Command(UINT id) {
    SendMessage(WM_COMMAND, id);
}

void CDialog::SystemCommand(UINT id) {
    SendMessage(WM_SYSCOMMAND, id);
}

void CDialog::ShowSystemMenu(const QPoint& at) {
    m_systemMenu.Popup(m_window, at, [this](UINT id) { SendMessage(WM_SYSCOMMAND, id); });
}

void CDialog::TimerFired(int toolkitTimerId) {
    if (const std::optional<UINT_PTR> id = m_timers.IdOf(toolkitTimerId)) {
        SendMessage(WM_TIMER, *id);
    }
}

bool CDialog::Paint() {
    m_defaultPaint = false;
    m_painting = true;
    SendMessage(WM_PAINT);
    m_painting = false;
    return m_defaultPaint;
}

}  // namespace zavav
