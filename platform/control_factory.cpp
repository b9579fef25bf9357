#include "platform/control_factory.h"

#include <algorithm>

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "platform/classic_controls.h"
#include "platform/dialog_font.h"
#include "platform/icon_resource.h"
#include "platform/picture_control.h"
#include "platform/translation.h"

namespace zavav {

namespace {

QString TextOf(const ControlTemplate& c) {
    return DialogText(c.text);
}

Qt::FocusPolicy FocusOf(const ControlTemplate& c) {
    return (c.flags & kTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
}

QWidget* CreatePushButton(const ControlTemplate& c, QWidget* window) {
    auto* button = new QPushButton(TextOf(c), window);
    button->setAutoDefault(false);  // Enter is the dialog's business
    button->setFocusPolicy(FocusOf(c));
    return button;
}

QWidget* CreateRadioButton(const ControlTemplate& c, QWidget* window) {
    auto* radio = new ClassicRadioButton(TextOf(c), window);
    // Its group follows the template, not its parent: the dialog puts it in one.
    radio->setFocusPolicy(FocusOf(c));
    return radio;
}

QWidget* CreateEdit(const ControlTemplate& c, QWidget* window) {
    auto* edit = new ClassicEdit(window);
    edit->setReadOnly((c.flags & kReadOnly) != 0);
    edit->SetBorder((c.flags & kBorder) != 0);
    edit->setAlignment(((c.flags & kCentred) ? Qt::AlignHCenter : Qt::AlignLeft) |
                       Qt::AlignVCenter);
    edit->setFocusPolicy(FocusOf(c));
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setFont(NumberFieldFont(window->font()));
    return edit;
}

QWidget* CreateStaticText(const ControlTemplate& c, QWidget* window) {
    auto* label = new QLabel(TextOf(c), window);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QWidget* CreateStaticIcon(const ControlTemplate& c, QWidget* window) {
    auto* label = new QLabel(window);
    if (c.icon != nullptr && c.icon() != nullptr) {
        label->setPixmap(c.icon()->large);
    }
    return label;
}

void Place(QWidget* widget, const ControlTemplate& c) {
    const PixelRect r = DluToPixels(c.rect);
    if (c.kind == ControlKind::kStaticIcon) {
        widget->setGeometry(r.x, r.y, 32, 32);  // an icon static takes its icon's size
    } else if (c.kind == ControlKind::kStaticText || c.kind == ControlKind::kAutoRadioButton) {
        // The template's font fit its lines in 8 dialog units; this system's
        // Japanese font is a pixel taller, so a line gets the height it needs
        // rather than lose its descenders, which for its Latin letters and
        // brackets reach one pixel below the font's height.
        const int line = QFontMetrics(widget->font()).height() + 1;
        widget->setGeometry(r.x, r.y, r.width, std::max(r.height, line));
    } else {
        widget->setGeometry(r.x, r.y, r.width, r.height);
    }
    if (!(c.flags & kVisible)) {
        widget->setVisible(false);  // hidden controls exist but never show
    }
}

}  // namespace

std::unique_ptr<CWnd> CreateControl(const ControlTemplate& c, QWidget* window) {
    QWidget* widget = nullptr;
    auto wnd = std::make_unique<CWnd>();
    switch (c.kind) {
        case ControlKind::kPushButton:
        case ControlKind::kDefPushButton:
            widget = CreatePushButton(c, window);
            break;
        case ControlKind::kAutoRadioButton:
            widget = CreateRadioButton(c, window);
            break;
        case ControlKind::kEdit:
            widget = CreateEdit(c, window);
            break;
        case ControlKind::kStaticText:
            widget = CreateStaticText(c, window);
            break;
        case ControlKind::kGroupBox:
            widget = new ClassicGroupBox(TextOf(c), window);
            break;
        case ControlKind::kWhiteRect: {
            const PixelRect r = DluToPixels(c.rect);
            auto* picture = new PictureControl(r.width, r.height, window);
            wnd = std::make_unique<CPictureWnd>(picture);
            widget = picture;
            break;
        }
        case ControlKind::kStaticIcon:
            widget = CreateStaticIcon(c, window);
            break;
    }
    Place(widget, c);
    wnd->Attach(widget);
    return wnd;
}

}  // namespace zavav
