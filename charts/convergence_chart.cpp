#include <QAreaSeries>
#include <QChart>
#include <QCoreApplication>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "charts/chart_style.h"
#include "charts/charts.h"
#include "lab/convergence.h"

namespace zavav {

std::unique_ptr<QChart> MakeConvergenceChart(ChartInputs inputs, const QFont& font) {
    auto chart = std::make_unique<QChart>();
    StyleChart(*chart, font,
               QCoreApplication::translate("zavav::Charts", "最初の n 回の実行の平均と 95 % 区間"));

    double low = kShownRateLow;
    double high = kShownRateHigh;
    uint64_t runs = 10;
    std::vector<QAbstractSeries*> series;
    for (const BatchRecord* input : inputs) {
        if (input->unlikeCounts.empty()) {
            continue;
        }
        const std::vector<ConvergencePoint> points = ConvergencePoints(input->unlikeCounts);
        auto* upper = new QLineSeries;
        auto* lower = new QLineSeries;
        auto* mean = new QLineSeries;
        for (const ConvergencePoint& p : points) {
            upper->append(static_cast<double>(p.runs), p.high);
            lower->append(static_cast<double>(p.runs), p.low);
            mean->append(static_cast<double>(p.runs), p.mean);
            low = std::min(low, p.low);
            high = std::max(high, p.high);
        }
        runs = std::max<uint64_t>(runs, points.back().runs);
        const QColor color = ResultColor(input->result);
        auto* band = new QAreaSeries(upper, lower);
        upper->setParent(band);  // the area does not own its lines: they go with it
        lower->setParent(band);
        band->setName(QCoreApplication::translate("zavav::Charts", "95 % 区間"));
        QColor fill = color;
        fill.setAlpha(kBandAlpha);
        band->setBrush(fill);
        band->setPen(QPen(fill));
        SetLegendForms(*mean, ResultLabels(input->result));
        QPen pen(color);
        pen.setWidthF(1.5);
        mean->setPen(pen);
        series.push_back(band);
        series.push_back(mean);
    }

    auto* x = new QLogValueAxis;
    x->setBase(10);
    x->setRange(1, static_cast<double>(runs));
    x->setLabelFormat("%.0f");
    x->setMinorTickCount(8);
    StyleAxis(*x, font, QCoreApplication::translate("zavav::Charts", "実行回数 n"));
    QValueAxis* y =
        MakeRateAxis(ConvergenceRange(low, high), font, QCoreApplication::translate("zavav::Charts", "平均の割合"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : series) {
        chart->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
        if (qobject_cast<QAreaSeries*>(s) != nullptr) {
            for (QLegendMarker* marker : chart->legend()->markers(s)) {
                marker->setVisible(false);
            }
        }
    }
    if (series.empty()) {
        chart->setTitle(QCoreApplication::translate(
            "zavav::Charts", "収束のグラフは 1,000,000 回までの実行で描かれます"));
    }
    AddReferenceLines(*chart, *y, *x, Qt::Vertical, x->min(), x->max());
    chart->legend()->setVisible(!series.empty());
    return chart;
}

}  // namespace zavav
