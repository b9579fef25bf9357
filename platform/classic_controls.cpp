/*
 * Adapts three Qt widgets by overriding their painting or key handling. The edit and the radio
 * button add to the base class's behaviour and still call it, while the group box is painted
 * entirely here.
 */
#include "platform/classic_controls.h"

#include <QKeyEvent>
#include <QPainter>

namespace zavav {

namespace {
const QColor kEditBorder(0x7a, 0x7a, 0x7a);
const QColor kGroupFrame(0xb4, 0xb4, 0xb4);
}  // namespace

ClassicEdit::ClassicEdit(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    setTextMargins(0, 0, 0, 0);
}

void ClassicEdit::paintEvent(QPaintEvent* event) {
    // The base class paints first, so the border ends up on top of the field's background.
    QLineEdit::paintEvent(event);
    if (!m_border) {
        return;
    }
    QPainter painter(this);
    painter.setPen(kEditBorder);
    // With a one-pixel pen drawRect covers one pixel more than the given width and height; without
    // the -1 the right and bottom lines would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ClassicRadioButton::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool arrow =
        key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    // Arrows on the numeric keypad carry KeypadModifier, so it is masked out. With Shift, Ctrl or
    // Alt held, or with no handler set, the key goes to the base class.
    if (arrow && m_arrowHandler && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        m_arrowHandler(key == Qt::Key_Down || key == Qt::Key_Right);
        return;
    }
    QRadioButton::keyPressEvent(event);
}

void ClassicGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int lineY = metrics.height() / 2;
    painter.setPen(kGroupFrame);
    painter.drawRect(0, lineY, width() - 1, height() - 1 - lineY);
    const QRect titleRect(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
    // Clears the stretch of the frame's top line behind the title, so it must come after the frame
    // and before the text.
    painter.fillRect(titleRect, palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(titleRect, Qt::AlignCenter, title());
}

}  // namespace zavav
