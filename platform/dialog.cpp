/*
 * Runs a dialog from its template: builds a toolkit window and its controls, turns clicks, timers
 * and paints into messages for the handlers, and hands back a result. Creation goes hidden window,
 * controls, OnInitDialog, focus, and only then is the window shown, so handlers find their
 * controls in place from the start. The template's control indexes are the common currency: the
 * tab chain, the radio groups and the click handlers work by index, and GetDlgItem turns an id
 * into the live control. EndDialog records the result and closes the window; DestroyWindow frees
 * it, after which the dialog can be created again.
 */
#include "platform/dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QRadioButton>

#include "platform/classic_controls.h"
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
    // One window at a time: a second creation fails until DestroyWindow has run, which makes
    // Create return FALSE and DoModal -1.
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

    // Needs the controls built, since the base version copies the members into them. A false
    // result from an override leaves the focus where the handler put it.
    const bool focusFirst = OnInitDialog();
    // Comes after OnInitDialog, which may have changed the system menu through GetSystemMenu.
    m_systemMenu.InstallShortcuts(m_window, [this](UINT id) { SendMessage(WM_SYSCOMMAND, id); });
    if (focusFirst) {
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
    // A modal dialog disables its owner, not the program: windows of their own,
    // such as the guide, stay usable beside it.
    m_window->setWindowModality(Qt::WindowModal);
    m_window->exec();
    // The answer is what EndDialog stored, not the return value of exec().
    const INT_PTR result = m_result;
    DestroyWindow();
    return result;
}

// Does nothing without a window, so the destructor may call it after DoModal has already cleaned
// up. The timers go first because stopping them needs the window, and m_byId is emptied before
// m_controls because it only borrows the objects m_controls owns.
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
    m_tabChain = TabChain(controls);
    QWidget* previousTabStop = nullptr;
    QButtonGroup* radioGroup = nullptr;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& c = controls[i];
        std::unique_ptr<CWnd> wnd = CreateControl(c, m_window);
        QWidget* widget = wnd->Widget();
        // The flag on a control of any kind ends the running radio group, and the next radio
        // button opens a new one. Without the flag, a control between two radio buttons does not
        // split them.
        if (c.flags & kGroup) {
            radioGroup = nullptr;
        }
        if (c.kind == ControlKind::kAutoRadioButton) {
            // A group of the template's that checks nothing itself (CheckRadio
            // does), so that the buttons read as radio buttons, not check boxes.
            if (radioGroup == nullptr) {
                radioGroup = new QButtonGroup(m_window);
                radioGroup->setExclusive(false);
            }
            radioGroup->addButton(static_cast<QAbstractButton*>(widget));
        }
        const UINT id = static_cast<UINT>(c.id);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (c.kind == ControlKind::kAutoRadioButton) {
                // Listens to clicked, which setChecked does not emit, so checking buttons from
                // code sends no command. The group is updated before the message, so a handler
                // that calls UpdateData reads the new choice.
                QObject::connect(button, &QAbstractButton::clicked, [this, i, id] {
                    CheckRadio(i);
                    SendMessage(WM_COMMAND, id);
                });
                // The cast relies on CreateControl making a ClassicRadioButton for this kind.
                static_cast<ClassicRadioButton*>(button)->SetArrowHandler(
                    [this, i](bool forward) { MoveInRadioGroup(i, forward); });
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
        // Controls with kNoId are kept alive in m_controls but cannot be found by GetDlgItem. If
        // an id occurs twice, the later control is the one found.
        if (c.id != kNoId) {
            m_byId[c.id] = wnd.get();
        }
        m_controls.push_back(std::move(wnd));
    }
}

bool CDialog::FocusNext(bool forward) {
    if (m_tabChain.empty()) {
        return false;
    }
    // Where the focus stands in the chain: a radio button stands at its group's start.
    const auto& controls = m_template.controls;
    std::size_t at = controls.size();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const CWnd* wnd = GetDlgItem(controls[i].id);
        // The null check passes over controls that have no id.
        if (wnd != nullptr && wnd->Widget() == QApplication::focusWidget()) {
            at = controls[i].kind == ControlKind::kAutoRadioButton ? GroupStart(controls, i) : i;
            break;
        }
    }
    const std::size_t n = m_tabChain.size();
    std::size_t pos = 0;  // the stop before the next one forward
    // Counts on the chain holding template indexes in ascending order.
    while (pos < n && m_tabChain[pos] < at) {
        ++pos;
    }
    // pos is the first stop at or after the focus; an unknown focus (at the end)
    // starts from the first stop or the last.
    std::size_t step = forward ? (pos < n && m_tabChain[pos] == at ? pos + 1 : pos) : pos + n - 1;
    // Adding n - 1 steps back by one modulo n without going below zero. With stops 0, 2, 5 and the
    // focus on 2, pos is 1: forward starts at step 2, control 5; backward starts at step 3, which
    // wraps to control 0. With the focus on control 3, no stop itself, pos is 2: forward gives 5,
    // backward step 4 wraps to 2. Each stop is tried once.
    for (std::size_t tries = 0; tries < n; ++tries, step += forward ? 1 : n - 1) {
        if (QWidget* target = TabTarget(m_tabChain[step % n])) {
            target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

QWidget* CDialog::TabTarget(std::size_t index) const {
    const auto& controls = m_template.controls;
    const auto takes = [](QWidget* w) { return w->isVisible() && w->isEnabled(); };
    if (controls[index].kind != ControlKind::kAutoRadioButton) {
        QWidget* widget = GetDlgItem(controls[index].id)->Widget();
        return takes(widget) ? widget : nullptr;
    }
    // The checked button of the group, else its first that can take the focus.
    QWidget* first = nullptr;
    for (int id : RadioGroupFrom(controls, index)) {
        auto* radio = static_cast<QRadioButton*>(GetDlgItem(id)->Widget());
        // A checked button that is hidden or disabled is passed over too, and the first usable one
        // stands in for it.
        if (!takes(radio)) {
            continue;
        }
        if (radio->isChecked()) {
            return radio;
        }
        if (first == nullptr) {
            first = radio;
        }
    }
    return first;
}

void CDialog::MoveInRadioGroup(std::size_t index, bool forward) {
    // The next button of the group round its end gets the focus and is checked,
    // as a click would check it.
    const auto& controls = m_template.controls;
    const std::vector<int> group = RadioGroupFrom(controls, GroupStart(controls, index));
    const std::size_t n = group.size();
    std::size_t at = 0;
    while (at < n && group[at] != controls[index].id) {
        ++at;
    }
    for (std::size_t k = 1; k < n; ++k) {
        // Backward, n * k - k equals -k modulo n but stays positive. In a group of 4 from position
        // 1, k = 1, 2, 3 gives 4, 7, 10, so positions 0, 3, 2. Since k stops short of n, the
        // starting button is not revisited, and with no other usable button nothing happens.
        const int id = group[(at + (forward ? k : n * k - k)) % n];
        QWidget* radio = GetDlgItem(id)->Widget();
        if (radio->isVisible() && radio->isEnabled()) {
            radio->setFocus(Qt::OtherFocusReason);
            CheckRadio(IndexOfId(controls, id));
            SendMessage(WM_COMMAND, static_cast<UINT>(id));
            return;
        }
    }
}

void CDialog::CheckRadio(std::size_t index) {
    const auto& controls = m_template.controls;
    QWidget* clicked = GetDlgItem(controls[index].id)->Widget();
    for (int id : RadioGroupFrom(controls, GroupStart(controls, index))) {
        auto* radio = static_cast<QRadioButton*>(GetDlgItem(id)->Widget());
        // The clicked button is set as well, so clicking one that is already checked leaves it
        // checked.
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
        // Members read before the failing control keep their new values; nothing is rolled back.
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK() {
    // A failed validation keeps the dialog open for the user to correct the entry.
    if (!UpdateData(TRUE)) {
        return;
    }
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    // Skips UpdateData, so the members do not take up what was typed.
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int result) {
    // Stored before done(), which ends exec() and lets DoModal read it.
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
    // Reverting yields no menu; otherwise the caller gets the dialog's own menu, so changes to it
    // take effect directly.
    if (revert) {
        m_systemMenu.Revert();
        return nullptr;
    }
    return &m_systemMenu.Menu();
}

HICON CDialog::SetIcon(HICON icon, BOOL big) {
    const HICON previous = m_icons.Set(icon, big != FALSE);
    // A null icon is recorded, but the window keeps the icon it shows.
    if (m_window != nullptr && icon != nullptr) {
        m_window->setWindowIcon(m_icons.WindowIcon());
    }
    return previous;
}

// The rectangle starts at 0, 0, so right and bottom are the width and height; without a window it
// is empty.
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
    // Translates the toolkit's timer id back to the one given to SetTimer; an id that m_timers
    // does not know sends nothing.
    if (const std::optional<UINT_PTR> id = m_timers.IdOf(toolkitTimerId)) {
        SendMessage(WM_TIMER, *id);
    }
}

bool CDialog::Paint() {
    // Cleared for each paint, then set by DefaultProcessing when no handler takes WM_PAINT or when
    // the handler calls Default(). The return value thus tells the window whether default painting
    // was asked for.
    m_defaultPaint = false;
    m_painting = true;
    SendMessage(WM_PAINT);
    m_painting = false;
    return m_defaultPaint;
}

}  // namespace zavav
