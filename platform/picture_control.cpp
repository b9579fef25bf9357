/*
 * Shows a kept pixel surface as a widget: painting draws from the surface, and a change to the
 * surface asks for a repaint.
 */
#include "platform/picture_control.h"

#include <QImage>
#include <QPainter>

namespace zavav {

PictureControl::PictureControl(int width, int height, QWidget* parent)
    : QWidget(parent), m_surface(width, height, *this) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // the surface covers every pixel
}

void PictureControl::paintEvent(QPaintEvent*) {
    const PixelSurface& pixels = m_surface.Pixels();
    // The image borrows the surface's pixels without copying them; a row is width * 4 bytes, so
    // 100 pixels take 400.
    const QImage image(reinterpret_cast<const uchar*>(pixels.Data()), pixels.Width(),
                       pixels.Height(), pixels.Width() * 4, QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

}  // namespace zavav
