/*
 * Sets up dialog windows from their templates and computes where they go on the screen.
 * PlaceBeside is plain arithmetic on rectangles; PlaceBesideOwner feeds it the real frame sizes
 * and applies the result. Sizes passed to PlaceBeside include the window frame, while resize takes
 * the size without it.
 */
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
    // CustomizeWindowHint turns off the default title bar buttons, so the hints named here are the
    // ones that count.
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

namespace {

constexpr int kGapBeside = 8;  // between the owner's frame and the window's

}  // namespace

QRect PlaceBeside(const QRect& available, const QRect& owner, QSize frame) {
    // Bounding the size first also keeps the upper limit of the clamp below from falling under its
    // lower one, which std::clamp requires.
    frame = frame.boundedTo(available.size());
    // QRect::right() is the last pixel inside, hence the + 1. On an area 0 to 999 with an owner
    // from 100 to 499, rightX is 508 and roomRight 492, so a 300 wide frame goes to 508.
    const int rightX = owner.right() + 1 + kGapBeside;
    const int leftX = owner.left() - kGapBeside - frame.width();
    const int roomRight = available.right() + 1 - rightX;
    const int roomLeft = leftX + frame.width() - available.left();
    int x = 0;
    if (frame.width() <= roomRight) {
        x = rightX;
    } else if (leftX >= available.left()) {
        x = leftX;
    } else {
        x = roomRight >= roomLeft ? available.right() + 1 - frame.width() : available.left();
    }
    const int y = std::clamp(owner.top(), available.top(), available.bottom() + 1 - frame.height());
    return QRect(QPoint(x, y), frame);
}

void PlaceBesideOwner(QWidget& window) {
    const QWidget* owner = window.parentWidget();
    if (owner == nullptr || owner->screen() == nullptr) {
        return;
    }
    const QRect ownerFrame = owner->frameGeometry();
    // Before its first showing the window has no frame yet: take the owner's.
    const QSize decorations = ownerFrame.size() - owner->geometry().size();
    const QSize wanted =
        window.isVisible() ? window.frameGeometry().size() : window.size() + decorations;
    const QRect place = PlaceBeside(owner->screen()->availableGeometry(), ownerFrame, wanted);
    if (place.size() != wanted) {
        // The frame is taken off again for resize. A window of fixed size keeps that size, since
        // it is also its minimum.
        window.resize((place.size() - decorations).expandedTo(window.minimumSize()));
    }
    window.move(place.topLeft());
}

}  // namespace zavav
