#include "platform/dialog.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimerEvent>

#include "platform/classic_controls.h"
#include "platform/dialog_font.h"
#include "platform/icon_resource.h"
#include "platform/picture_control.h"
#include "platform/translation.h"
#include "platform/win_app.h"

namespace zavav {

// The Qt window of a dialog: turns the toolkit's events into the dialog's messages.
class DialogWindow : public QDialog {
  public:
    DialogWindow(CDialog& owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}

    void reject() override { m_owner.SendMessage(WM_COMMAND, IDCANCEL); }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
            // Enter clicks the push button that has the focus; anywhere else it
            // gives command 1, the default button's.
            auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
            if (button != nullptr && button->window() == this && button->isEnabled()) {
                button->click();
            } else {
                m_owner.SendMessage(WM_COMMAND, IDOK);
            }
        } else if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
            m_owner.SendMessage(WM_COMMAND, IDCANCEL);
        } else if (key == Qt::Key_F1 && modifiers == Qt::NoModifier) {
            m_owner.SendMessage(WM_COMMAND, ID_HELP);
        } else if (key == Qt::Key_Space && modifiers == Qt::AltModifier) {
            m_owner.ShowSystemMenu(0, 0);
        } else {
            event->ignore();
        }
    }

    void closeEvent(QCloseEvent* event) override {
        // The dialog decides: closing is the system command, which gives command 2.
        event->ignore();
        m_owner.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        if (childAt(event->pos()) == nullptr) {
            m_owner.ShowSystemMenu(event->pos().x(), event->pos().y());
        }
    }

    void timerEvent(QTimerEvent* event) override { m_owner.OnTimerEvent(event->timerId()); }

    void paintEvent(QPaintEvent* event) override {
        m_owner.m_defaultPaint = false;
        m_owner.m_paintEvent = event;
        m_owner.SendMessage(WM_PAINT);
        m_owner.m_paintEvent = nullptr;
        if (m_owner.m_defaultPaint) {
            QDialog::paintEvent(event);
        }
    }

  private:
    CDialog& m_owner;
};

namespace {
// The one item every system menu starts with.
const CMenu::Item kCloseItem = {MF_STRING, SC_CLOSE, ZAVAV_TRANSLATABLE("Dialog", "閉じる(&C)")};
}  // namespace

const MessageMapEntry CDialog::kMessageEntries[] = {
    OnCommand<&CDialog::OnOK>(IDOK),
    OnCommand<&CDialog::OnCancel>(IDCANCEL),
};
const MessageMap CDialog::kMessageMap = {nullptr, kMessageEntries};

CDialog::CDialog(const DialogTemplate& dialogTemplate, CWnd* parent)
    : m_template(dialogTemplate), m_parent(parent) {}

CDialog::~CDialog() {
    DestroyWindow();
}

const MessageMap* CDialog::GetMessageMap() const {
    return &kMessageMap;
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
    Attach(m_window, 0);
    m_result = -1;
    // Title and close box only: no minimise or maximise box, a fixed size.
    // An application window is a normal top-level window, so that it gets a
    // taskbar button of its own; other dialogs stay dialogs of their owner.
    const Qt::WindowType type = m_template.appWindow ? Qt::Window : Qt::Dialog;
    m_window->setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint);
    m_window->setWindowTitle(DialogText(m_template.caption));
    m_window->setFont(DialogFont(m_template.fontName, m_template.fontPoints));
    const PixelRect client = DluToPixels({0, 0, m_template.width, m_template.height});
    m_window->setFixedSize(client.width, client.height);
    m_systemMenu.Reset({kCloseItem});
    BuildControls();

    if (OnInitDialog()) {
        for (const ControlTemplate& c : m_template.controls) {
            if ((c.flags & kVisible) && (c.flags & kTabStop) &&
                GetDlgItem(c.id)->IsWindowEnabled()) {
                GetDlgItem(c.id)->SetFocus();
                break;
            }
        }
    }
    if (parent == nullptr) {
        // Centred on the screen; a dialog with an owner is centred over it by Qt.
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            m_window->move(area.center() - QPoint(client.width / 2, client.height / 2));
        }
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
    for (const auto& [qtId, id] : m_timers) {
        m_window->killTimer(qtId);
    }
    m_timers.clear();
    m_byId.clear();
    m_controls.clear();
    delete m_window;
    m_window = nullptr;
    Attach(nullptr, 0);
}

void CDialog::BuildControls() {
    const auto& controls = m_template.controls;
    QWidget* previousTabStop = nullptr;
    size_t groupStart = 0;
    for (size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& c = controls[i];
        if (c.flags & kGroup) {
            groupStart = i;
        }
        const QString text = DialogText(c.text);
        const PixelRect r = DluToPixels(c.rect);
        const bool tabStop = (c.flags & kTabStop) != 0;
        QWidget* widget = nullptr;
        auto wnd = std::make_unique<CWnd>();
        switch (c.kind) {
            case ControlKind::kPushButton:
            case ControlKind::kDefPushButton: {
                auto* button = new QPushButton(text, m_window);
                button->setAutoDefault(false);  // Enter is the dialog's business
                button->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
                const UINT id = static_cast<UINT>(c.id);
                QObject::connect(button, &QPushButton::clicked,
                                 [this, id] { SendMessage(WM_COMMAND, id); });
                widget = button;
                break;
            }
            case ControlKind::kAutoRadioButton: {
                auto* radio = new QRadioButton(text, m_window);
                radio->setAutoExclusive(false);  // groups follow the template, not parents
                radio->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
                const size_t first = groupStart;
                const UINT id = static_cast<UINT>(c.id);
                QObject::connect(radio, &QRadioButton::clicked, [this, first, radio, id] {
                    const auto& all = m_template.controls;
                    for (size_t k = first; k < all.size(); ++k) {
                        if (k > first && (all[k].flags & kGroup)) {
                            break;
                        }
                        if (all[k].kind == ControlKind::kAutoRadioButton) {
                            auto* other =
                                static_cast<QRadioButton*>(GetDlgItem(all[k].id)->Widget());
                            other->setChecked(other == radio);
                        }
                    }
                    SendMessage(WM_COMMAND, id);
                });
                widget = radio;
                break;
            }
            case ControlKind::kEdit: {
                auto* edit = new ClassicEdit(m_window);
                edit->setReadOnly((c.flags & kReadOnly) != 0);
                edit->SetBorder((c.flags & kBorder) != 0);
                edit->setAlignment(((c.flags & kCentred) ? Qt::AlignHCenter : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
                edit->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
                edit->setContextMenuPolicy(Qt::NoContextMenu);
                edit->setFont(NumberFieldFont(m_window->font()));
                widget = edit;
                break;
            }
            case ControlKind::kStaticText: {
                auto* label = new QLabel(text, m_window);
                label->setTextFormat(Qt::PlainText);
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                widget = label;
                break;
            }
            case ControlKind::kGroupBox: {
                widget = new ClassicGroupBox(text, m_window);
                break;
            }
            case ControlKind::kWhiteRect: {
                auto* picture = new PictureControl(r.width, r.height, m_window);
                wnd = std::make_unique<CPictureWnd>(picture);
                widget = picture;
                break;
            }
            case ControlKind::kStaticIcon: {
                auto* label = new QLabel(m_window);
                if (c.icon != nullptr && c.icon() != nullptr) {
                    label->setPixmap(c.icon()->large);
                }
                widget = label;
                break;
            }
        }
        if (c.kind == ControlKind::kStaticIcon) {
            widget->setGeometry(r.x, r.y, 32, 32);  // an icon static takes its icon's size
        } else if (c.kind == ControlKind::kStaticText || c.kind == ControlKind::kAutoRadioButton) {
            // The template's font fit its lines in 8 dialog units; this system's
            // Japanese font is a pixel taller, so a line gets the height it needs
            // rather than lose its descenders.
            // The descenders of its Latin letters and brackets reach one pixel below
            // the font's height.
            const int line = QFontMetrics(widget->font()).height() + 1;
            widget->setGeometry(r.x, r.y, r.width, std::max(r.height, line));
        } else {
            widget->setGeometry(r.x, r.y, r.width, r.height);
        }
        if (!(c.flags & kVisible)) {
            widget->setVisible(false);  // hidden controls exist but never show
        }
        if (tabStop && (c.flags & kVisible)) {
            if (previousTabStop != nullptr) {
                QWidget::setTabOrder(previousTabStop, widget);
            }
            previousTabStop = widget;
        }
        wnd->Attach(widget, c.id);
        if (c.id != kNoId) {
            m_byId[c.id] = wnd.get();
        }
        m_controls.push_back(std::move(wnd));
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
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if (it->second == id) {  // setting a timer again restarts it
            m_window->killTimer(it->first);
            m_timers.erase(it);
            break;
        }
    }
    const int qtId = m_window->startTimer(static_cast<int>(elapseMs), Qt::PreciseTimer);
    if (qtId == 0) {
        return 0;
    }
    m_timers[qtId] = id;
    return id;
}

void CDialog::OnTimerEvent(int qtTimerId) {
    const auto found = m_timers.find(qtTimerId);
    if (found != m_timers.end()) {
        SendMessage(WM_TIMER, found->second);
    }
}

CMenu* CDialog::GetSystemMenu(BOOL revert) {
    if (revert) {
        m_systemMenu.Reset({kCloseItem});
        return nullptr;
    }
    return &m_systemMenu;
}

void CDialog::ShowSystemMenu(int x, int y) {
    QMenu menu(m_window);
    for (const CMenu::Item& item : m_systemMenu.Items()) {
        if (item.flags & MF_SEPARATOR) {
            menu.addSeparator();
        } else {
            const UINT id = item.id;
            menu.addAction(DialogText(item.text.c_str()),
                           [this, id] { SendMessage(WM_SYSCOMMAND, id); });
        }
    }
    menu.exec(m_window->mapToGlobal(QPoint(x, y)));
}

HICON CDialog::SetIcon(HICON icon, BOOL big) {
    HICON& slot = big ? m_bigIcon : m_smallIcon;
    const HICON previous = slot;
    slot = icon;
    if (m_window != nullptr && icon != nullptr) {
        QIcon combined;
        for (HICON each : {m_bigIcon, m_smallIcon}) {
            if (each != nullptr) {
                for (const QSize& size : each->icon.availableSizes()) {
                    combined.addPixmap(each->icon.pixmap(size));
                }
            }
        }
        m_window->setWindowIcon(combined);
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
