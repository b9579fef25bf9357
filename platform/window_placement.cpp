#include "platform/window_placement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/dialog_font.h"
#include "platform/translation.h"

namespace zavav {

void SetUpDialogWindow(QWidget& window, const DialogTemplate& dialogTemplate) {
    // An application window is a normal top-level window, so that it gets a
    // taskbar button of its own; other dialogs stay dialogs of their owner.
    const Qt::WindowType type = dialogTemplate.appWindow ? Qt::Window : Qt::Dialog;
    window.setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    window.setWindowTitle(DialogText(dialogTemplate.caption));
    window.setFont(DialogFont(dialogTemplate.fontName, dialogTemplate.fontPoints));
    const PixelRect client = DluToPixels({0, 0, dialogTemplate.width, dialogTemplate.height});
    window.setFixedSize(client.width, client.height);
}

void CentreOnScreen(QWidget& window) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const QPoint centred = area.center() - QPoint(window.width() / 2, window.height() / 2);
        window.move(std::max(centred.x(), area.left()), std::max(centred.y(), area.top()));
    }
}

}  // namespace zavav
