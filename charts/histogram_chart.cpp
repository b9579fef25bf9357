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

// The unlike counts a result reached, widened by one empty bar on either side.
std::pair<int, int> ReachedCounts(const BatchResult& result) {
    int first = 0;
    while (first < kTrialCount && result.unlikeHistogram[first] == 0) {
        ++first;
    }
    int last = kTrialCount;
    while (last > first && result.unlikeHistogram[last] == 0) {
        --last;
    }
    return {std::max(first - 1, 0), std::min(last + 1, kTrialCount)};
}

}  // namespace

std::unique_ptr<QChart> MakeHistogramChart(ChartInputs inputs, const QFont& font) {
    auto chart = std::make_unique<QChart>();
    StyleChart(*chart, font,
               QCoreApplication::translate("zavav::Charts", "実行ごとの異スピンの割合"));

    RateRange range = HistogramRangeOfNoBars();
    double top = 0;
    std::vector<QAreaSeries*> bars;
    for (const BatchRecord* input : inputs) {
        const BatchResult& result = input->result;
        if (result.runs == 0) {
            continue;
        }
        const auto [first, last] = ReachedCounts(result);
        range = Union(range, HistogramRange(first, last, kTrialCount));
        // One bar per unlike count: a stepped outline over the exact counts, in
        // percent of the runs so that batches of different sizes compare.
        auto* outline = new QLineSeries;
        const double runs = static_cast<double>(result.runs);
        for (int k = first; k <= last; ++k) {
            const double share = 100.0 * static_cast<double>(result.unlikeHistogram[k]) / runs;
            outline->append((k - 0.5) / kTrialCount, share);
            outline->append((k + 0.5) / kTrialCount, share);
            top = std::max(top, share);
        }
        auto* area = new QAreaSeries(outline);
        outline->setParent(area);  // the area does not own its line: it goes with it
        SetLegendForms(*area, ResultLabels(result));
        QColor fill = ResultColor(result);
        QPen pen(fill);
        pen.setWidthF(1.5);
        area->setPen(pen);
        fill.setAlpha(kHistogramFillAlpha);
        area->setBrush(fill);
        bars.push_back(area);
    }
    // With no runs yet the share axis spans the whole of 0 to 100 %.
    top = top > 0 ? std::min(top * 1.1, 100.0) : 100;

    QValueAxis* x = MakeRateAxis(
        range, font,
        QCoreApplication::translate("zavav::Charts", "異スピンの割合（1000 試行あたり）"));
    auto* y = new QValueAxis;
    y->setRange(0, top);
    y->setLabelFormat(top >= 10 ? "%.0f" : "%.1f");
    StyleAxis(*y, font, QCoreApplication::translate("zavav::Charts", "実行 (%)"));
    y->applyNiceNumbers();
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAreaSeries* area : bars) {
        chart->addSeries(area);
        area->attachAxis(x);
        area->attachAxis(y);
    }
    AddReferenceLines(*chart, *x, *y, Qt::Horizontal, 0, y->max());
    chart->legend()->setVisible(!bars.empty());
    return chart;
}

}  // namespace zavav
