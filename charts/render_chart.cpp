#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "charts/charts.h"

namespace zavav {

namespace {

void Paint(QPainter& painter, ChartKind kind, ChartInputs inputs, const QFont& font, QSize size) {
    const QRectF area(QPointF(0, 0), QSizeF(size));
    if (kind == ChartKind::kPairs) {
        PaintPairTables(painter, area, inputs, font);
        return;
    }
    std::unique_ptr<QChart> chart = kind == ChartKind::kHistogram
                                        ? MakeHistogramChart(inputs, font)
                                        : MakeConvergenceChart(inputs, font);
    QGraphicsScene scene;
    scene.addItem(chart.get());
    chart->setGeometry(area);
    // The chart lays itself out through posted events; settle them before drawing.
    QCoreApplication::sendPostedEvents();
    scene.setSceneRect(area);
    scene.render(&painter, area, area);
    scene.removeItem(chart.get());
}

}  // namespace

QByteArray RenderChart(ChartKind kind, ChartInputs inputs, const QFont& font, QSize size,
                       ImageFormat format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == ImageFormat::kSvg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(96);
        svg.setTitle(QCoreApplication::translate("zavav::Charts", "統計"));
        QPainter painter(&svg);
        painter.setRenderHint(QPainter::Antialiasing);
        Paint(painter, kind, inputs, font, size);
    } else {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            Paint(painter, kind, inputs, font, size);
        }
        image.save(&buffer, "PNG");
    }
    return bytes;
}

}  // namespace zavav
