#include "charts/chart_style.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include "charts/chart_input.h"

namespace zavav {

QColor ResultColor(const BatchResult& result) {
    if (result.choices.model == Model::kQuantum) {
        return QColor(0xD6, 0x27, 0x28);
    }
    return result.choices.sets == Sets::kExcluded ? QColor(0x1F, 0x77, 0xB4)
                                                  : QColor(0x2C, 0xA0, 0x2C);
}

void StyleChart(QChart& chart, const QFont& font, const QString& title) {
    chart.setAnimationOptions(QChart::NoAnimation);
    chart.setTheme(QChart::ChartThemeLight);
    chart.setBackgroundRoundness(0);
    chart.setMargins(QMargins(6, 6, 6, 6));
    QFont titleFont = font;
    titleFont.setPixelSize(font.pixelSize() + 2);
    titleFont.setBold(true);
    chart.setTitleFont(titleFont);
    chart.setTitle(title);
    chart.legend()->setFont(font);
    chart.legend()->setAlignment(Qt::AlignBottom);
}

void StyleAxis(QAbstractAxis& axis, const QFont& font, const QString& title) {
    axis.setLabelsFont(font);
    axis.setTitleFont(font);
    axis.setTitleText(title);
}

QValueAxis* MakeRateAxis(double low, double high, const QFont& font, const QString& title) {
    auto* axis = new QValueAxis;
    axis->setRange(low, high);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(high - low > 0.3 ? 0.1 : 0.05);
    axis->setLabelFormat("%.2f");
    StyleAxis(*axis, font, title);
    return axis;
}

void AddReferenceLines(QChart& chart, QValueAxis& rateAxis, QAbstractAxis& otherAxis,
                       Qt::Orientation rateAlong, double from, double to) {
    auto* labels = new QCategoryAxis;
    labels->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    labels->setStartValue(rateAxis.min());
    labels->setRange(rateAxis.min(), rateAxis.max());
    labels->setGridLineVisible(false);
    labels->setLineVisible(false);
    labels->setLabelsFont(rateAxis.labelsFont());
    labels->setLabelsColor(QColor(0x40, 0x40, 0x40));
    QPen pen(QColor(0x50, 0x50, 0x50));
    pen.setStyle(Qt::DashLine);
    pen.setWidthF(1.2);
    for (const ReferenceRate& reference : kReferenceRates) {
        labels->append(QString::fromUtf8(reference.label), reference.rate);
        auto* line = new QLineSeries;
        line->setName(QString::fromUtf8(reference.label));
        line->setPen(pen);
        if (rateAlong == Qt::Horizontal) {
            line->append(reference.rate, from);
            line->append(reference.rate, to);
        } else {
            line->append(from, reference.rate);
            line->append(to, reference.rate);
        }
        chart.addSeries(line);
        line->attachAxis(&rateAxis);
        line->attachAxis(&otherAxis);
        for (QLegendMarker* marker : chart.legend()->markers(line)) {
            marker->setVisible(false);
        }
    }
    chart.addAxis(labels, rateAlong == Qt::Horizontal ? Qt::AlignTop : Qt::AlignRight);
    // The label axis follows the rate axis (a window may zoom it later).
    QObject::connect(&rateAxis, &QValueAxis::rangeChanged, labels, [labels](qreal min, qreal max) {
        labels->setStartValue(min);
        labels->setRange(min, max);
    });
}

}  // namespace zavav
