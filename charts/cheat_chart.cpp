#include <QChart>
#include <QCoreApplication>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "charts/chart_style.h"
#include "charts/charts.h"
#include "explore/explore_view.h"
#include "numbers/read_number.h"

namespace zavav {

namespace {

const QColor kQuantumColor = ToQColor(kQuantumRgb);
const QColor kCheatColor = ToQColor(kCheatRgb);
const QColor kMarkColor = ToQColor(kMarkRgb);
const QColor kThresholdColor = ToQColor(kThresholdRgb);

// The series MarkCheatChart moves, found again by these names.
constexpr char kCurveName[] = "cheatCurve";
constexpr char kMarkName[] = "efficiencyMark";
constexpr char kPointName[] = "efficiencyPoint";

void HideFromLegend(QChart& chart, QAbstractSeries* series) {
    for (QLegendMarker* marker : chart.legend()->markers(series)) {
        marker->setVisible(false);
    }
}

template <typename Series>
Series* Find(QChart& chart, const char* name) {
    for (QAbstractSeries* series : chart.series()) {
        if (series->objectName() == QLatin1String(name)) {
            return qobject_cast<Series*>(series);
        }
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<QChart> MakeCheatChart(std::span<const CheatCurvePoint> curve, double threshold,
                                       double quantumRate, double efficiency, double rate,
                                       const QFont& font) {
    auto chart = std::make_unique<QChart>();
    StyleChart(
        *chart, font,
        QCoreApplication::translate("zavav::Charts", "最良のごまかしの異スピンの割合と効率 η"));

    const RateAxisRange range = CheatRateAxis(curve, quantumRate);

    auto* x = new QValueAxis;
    x->setRange(0, 1);
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    x->setTickInterval(0.2);
    x->setMinorTickCount(1);
    x->setLabelFormat("%.1f");
    StyleAxis(*x, font, QCoreApplication::translate("zavav::Charts", "検出器の効率 η"));
    QValueAxis* y = MakeRateAxis({0, range.high}, font,
                                 QCoreApplication::translate("zavav::Charts", "異スピンの割合"));
    y->setTickInterval(range.step);
    y->setLabelFormat("%.1f");
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    auto* cheat = new QLineSeries;
    cheat->setObjectName(kCurveName);
    for (const CheatCurvePoint& p : curve) {
        cheat->append(p.efficiency, p.bestCheatRate);
    }
    QPen cheatPen(kCheatColor);
    cheatPen.setWidthF(2);
    cheat->setPen(cheatPen);

    // The floor when every pair of settings must be counted equally often: the same
    // threshold, but a higher rate below 2/3 and above 5/6.
    auto* equal = new QLineSeries;
    for (const CheatCurvePoint& p : curve) {
        if (std::isfinite(p.equalShareCheatRate)) {
            equal->append(p.efficiency, p.equalShareCheatRate);
        }
    }
    SetLegendForms(*equal,
                   {QCoreApplication::translate("zavav::Charts", "組み合わせを等しく数えるとき"),
                    QCoreApplication::translate("zavav::Charts", "等しく数える", "short")});
    QPen equalPen(kCheatColor);
    equalPen.setWidthF(1.5);
    equalPen.setStyle(Qt::DashLine);
    equal->setPen(equalPen);

    auto* quantum = new QLineSeries;
    quantum->append(0, quantumRate);
    quantum->append(1, quantumRate);
    SetLegendForms(*quantum, {QCoreApplication::translate("zavav::Charts", "量子力学"),
                              QCoreApplication::translate("zavav::Charts", "量子力学", "short")});
    QPen quantumPen(kQuantumColor);
    quantumPen.setWidthF(2);
    quantum->setPen(quantumPen);

    auto* edge = new QLineSeries;
    edge->append(threshold, 0);
    edge->append(threshold, range.high);
    SetLegendForms(*edge, {QCoreApplication::translate("zavav::Charts", "しきい値 %1")
                               .arg(QString::fromStdString(SimpleFraction(threshold, 12, 3)))});
    QPen edgePen(kThresholdColor);
    edgePen.setWidthF(1.5);
    edgePen.setStyle(Qt::DashLine);
    edge->setPen(edgePen);

    auto* mark = new QLineSeries;
    mark->setObjectName(kMarkName);
    QPen markPen(kMarkColor);
    markPen.setWidthF(1.5);
    markPen.setStyle(Qt::DotLine);
    mark->setPen(markPen);

    auto* point = new QScatterSeries;
    point->setObjectName(kPointName);
    point->setMarkerSize(9);
    point->setColor(kCheatColor);
    point->setBorderColor(Qt::white);

    for (QXYSeries* series :
         std::initializer_list<QXYSeries*>{cheat, equal, quantum, edge, mark, point}) {
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    // The mark of the current η needs no entry: the curve's entry gives its rate.
    HideFromLegend(*chart, mark);
    HideFromLegend(*chart, point);
    MarkCheatChart(*chart, efficiency, rate);
    return chart;
}

void MarkCheatChart(QChart& chart, double efficiency, double rate) {
    auto* cheat = Find<QLineSeries>(chart, kCurveName);
    auto* mark = Find<QLineSeries>(chart, kMarkName);
    auto* point = Find<QScatterSeries>(chart, kPointName);
    if (cheat == nullptr || mark == nullptr || point == nullptr) {
        return;
    }
    const QList<QAbstractAxis*> vertical = chart.axes(Qt::Vertical);
    const auto* y = vertical.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(vertical.first());
    mark->replace(QList<QPointF>{{efficiency, 0}, {efficiency, y != nullptr ? y->max() : 1}});
    point->replace(QList<QPointF>{{efficiency, rate}});
    const QString value = std::isfinite(rate) ? QString::number(rate, 'f', 4) : QStringLiteral("-");
    SetLegendForms(
        *cheat, {QCoreApplication::translate("zavav::Charts", "ごまかしの最低の割合 %1").arg(value),
                 QCoreApplication::translate("zavav::Charts", "ごまかし %1").arg(value)});
    if (chart.size().width() > 0) {
        FitLegend(chart, chart.size().width());
    }
}

}  // namespace zavav
