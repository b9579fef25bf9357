/*
 * Draws charts off screen and returns them as the bytes of a PNG or SVG file. Render sets up the
 * device and calls back to paint on it; the callbacks build a chart and pass it to PaintChart, or
 * paint the pair tables directly. Layout needs a running QCoreApplication, as it comes through
 * posted events.
 */
#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <functional>

#include "charts/charts.h"

namespace zavav {

namespace {

void PaintChart(QPainter& painter, QChart& chart, const QRectF& area) {
    QGraphicsScene scene;
    scene.addItem(&chart);
    // Fitted before the geometry is set, so the layout starts from the final legend texts.
    FitLegend(chart, area.width());
    chart.setGeometry(area);
    // The chart lays itself out through posted events; settle them before drawing.
    QCoreApplication::sendPostedEvents();
    scene.setSceneRect(area);
    // The same rectangle as target and source draws at scale 1.
    scene.render(&painter, area, area);
    // Adding the chart gave it to the scene; taking it out returns it to the caller, or both would
    // delete it.
    scene.removeItem(&chart);
}

void Paint(QPainter& painter, ChartKind kind, ChartInputs inputs, const QFont& font, QSize size) {
    const QRectF area(QPointF(0, 0), QSizeF(size));
    if (kind == ChartKind::kPairs) {
        PaintPairTables(painter, area, inputs, font);
        return;
    }
    // Any kind other than pairs and histogram is drawn as the convergence chart.
    std::unique_ptr<QChart> chart = kind == ChartKind::kHistogram
                                        ? MakeHistogramChart(inputs, font)
                                        : MakeConvergenceChart(inputs, font);
    PaintChart(painter, *chart, area);
}

// The bytes of a PNG or SVG file of `size` that `paint` draws; `title` names an SVG
// and `description` says what it shows.
QByteArray Render(QSize size, ImageFormat format, const QString& title, const QString& description,
                  const std::function<void(QPainter&)>& paint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == ImageFormat::kSvg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        // One unit of the drawing is one pixel of `size`.
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(96);
        svg.setTitle(title);
        svg.setDescription(description);
        // Declared after `svg`, the painter is destroyed first and ends the drawing while its
        // device still exists.
        QPainter painter(&svg);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter);
    } else {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            paint(painter);
        }
        image.save(&buffer, "PNG");
    }
    return bytes;
}

}  // namespace

QByteArray RenderChart(ChartKind kind, ChartInputs inputs, const QFont& font, QSize size,
                       ImageFormat format) {
    // The title and description reach only an SVG; a PNG drops them.
    return Render(size, format, QCoreApplication::translate("zavav::Charts", "統計"),
                  DescribeChart(kind, inputs),
                  [&](QPainter& painter) { Paint(painter, kind, inputs, font, size); });
}

QByteArray RenderScanChart(std::span<const ScanPoint> points, const QFont& font, QSize size,
                           ImageFormat format) {
    return Render(size, format, QCoreApplication::translate("zavav::Charts", "角度の走査"),
                  QString(), [&](QPainter& painter) {
                      const std::unique_ptr<QChart> chart = MakeScanChart(points, font);
                      PaintChart(painter, *chart, QRectF(QPointF(0, 0), QSizeF(size)));
                  });
}

}  // namespace zavav
