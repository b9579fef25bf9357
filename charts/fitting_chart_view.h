#pragma once

#include <QChartView>
#include <QResizeEvent>

#include "charts/charts.h"

namespace zavav {

// A chart view whose legend fits its width: at every resize the legend's texts take
// the longest forms that fit one row (FitLegend). A window that sets a new chart
// fits it to the view's width as it sets it.
class FittingChartView : public QChartView {
  public:
    using QChartView::QChartView;

    // Shows `chart` (the view takes it) with its legend fitted, and deletes the
    // chart shown before.
    void Replace(std::unique_ptr<QChart> chart) {
        QChart* previous = QChartView::chart();
        FitLegend(*chart, width());
        setChart(chart.release());
        delete previous;
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        if (chart() != nullptr) {
            FitLegend(*chart(), event->size().width());
        }
        QChartView::resizeEvent(event);
    }
};

}  // namespace zavav
