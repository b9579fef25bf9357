#include <QAreaSeries>
#include <QChart>
#include <QCoreApplication>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "charts/chart_style.h"
#include "charts/charts.h"

namespace zavav {

namespace {

// Where the quantum curve crosses the best local line between two points, by the
// straight line between them.
double Crossing(const ScanPoint& a, const ScanPoint& b) {
    const double da = a.quantum - a.bestLocal;
    const double db = b.quantum - b.bestLocal;
    return da == db ? b.theta : a.theta + (b.theta - a.theta) * da / (da - db);
}

// The stretches of angles where the quantum rate is below the best local one, from
// crossing to crossing, as one area: between the best local line and the quantum
// curve where that is below it, of no height elsewhere (a scan over many turns has
// thousands of stretches, and a series for each would take the chart seconds). Null
// when the quantum rate is never below.
QAreaSeries* BreakingArea(std::span<const ScanPoint> points) {
    if (std::none_of(points.begin(), points.end(), BreaksLocalBound)) {
        return nullptr;
    }
    auto* local = new QLineSeries;
    auto* quantum = new QLineSeries;
    const double bound = points.front().bestLocal;  // the same at every θ
    for (size_t i = 0; i < points.size(); ++i) {
        const bool breaks = BreaksLocalBound(points[i]);
        if (i > 0 && breaks != BreaksLocalBound(points[i - 1])) {
            const double crossing = Crossing(points[i - 1], points[i]);
            local->append(crossing, bound);
            quantum->append(crossing, bound);
        }
        local->append(points[i].theta, bound);
        quantum->append(points[i].theta, breaks ? points[i].quantum : bound);
    }
    // The area does not own its lines: they go with it.
    auto* area = new QAreaSeries(local, quantum);
    local->setParent(area);
    quantum->setParent(area);
    return area;
}

}  // namespace

std::unique_ptr<QChart> MakeScanChart(std::span<const ScanPoint> points, const QFont& font) {
    auto chart = std::make_unique<QChart>();
    StyleChart(*chart, font,
               QCoreApplication::translate("zavav::Charts",
                                           "観測方法の角度ごとの異スピンの割合（0、θ、2θ 度）"));

    const double from = points.empty() ? 0 : points.front().theta;
    const double to = points.empty() ? 1 : std::max(points.back().theta, from + 1e-9);

    auto* x = new QValueAxis;
    x->setRange(from, to);
    x->setLabelFormat("%g");
    StyleAxis(*x, font, QCoreApplication::translate("zavav::Charts", "角度 θ（度）"));
    if (to - from >= 30) {
        // Ticks at round angles, as the page's chart has them: at most 12.
        x->setTickType(QValueAxis::TicksDynamic);
        x->setTickAnchor(0);
        x->setTickInterval(ScanTickInterval(from, to));
    } else {
        x->applyNiceNumbers();
    }
    QValueAxis* y = MakeRateAxis(ScanRateRange(points), font,
                                 QCoreApplication::translate("zavav::Charts", "異スピンの割合"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    if (QAreaSeries* area = BreakingArea(points)) {
        SetLegendForms(*area,
                       {QCoreApplication::translate("zavav::Charts", "量子力学が不等式を破る範囲"),
                        QCoreApplication::translate("zavav::Charts", "不等式の破れ")});
        area->setBrush(ToQColor(kBreakRgb, kBreakAlpha));
        area->setPen(Qt::NoPen);
        chart->addSeries(area);
        area->attachAxis(x);
        area->attachAxis(y);
    }

    auto* local = new QLineSeries;
    auto* quantum = new QLineSeries;
    for (const ScanPoint& p : points) {
        local->append(p.theta, p.bestLocal);
        quantum->append(p.theta, p.quantum);
    }
    const double bound = points.empty() ? 0 : points.front().bestLocal;
    const QString boundText = QString::number(bound, 'f', 4);
    SetLegendForms(
        *local,
        {QCoreApplication::translate("zavav::Charts", "局所モデルの最低の割合 %1").arg(boundText),
         QCoreApplication::translate("zavav::Charts", "局所の最低 %1").arg(boundText)});
    QPen localPen(ToQColor(kLocalRgb));
    localPen.setWidthF(2);
    localPen.setStyle(Qt::DashLine);
    local->setPen(localPen);
    SetLegendForms(*quantum, {QCoreApplication::translate("zavav::Charts", "量子力学")});
    QPen quantumPen(ToQColor(kQuantumRgb));
    quantumPen.setWidthF(2);
    quantum->setPen(quantumPen);
    for (QLineSeries* line : {local, quantum}) {
        chart->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
    }
    return chart;
}

}  // namespace zavav
