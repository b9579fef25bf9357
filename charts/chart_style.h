#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>

#include "lab/batch.h"

class QAbstractSeries;
class QChart;
class QValueAxis;
class QAbstractAxis;

namespace zavav {

// Each model and set choice keeps its colour on every chart.
QColor ResultColor(const BatchResult& result);

// Title, fonts, legend below, no animation (the charts are also drawn offscreen).
void StyleChart(QChart& chart, const QFont& font, const QString& title);

// The rates every chart of rates shows at the least, so that the reference rates
// always show; the data may widen the range.
constexpr double kShownRateLow = 0.45;
constexpr double kShownRateHigh = 0.70;

// The chart's font for the axis's labels and title, and the title.
void StyleAxis(QAbstractAxis& axis, const QFont& font, const QString& title);

// An axis of unlike rates from low to high, ticks every 0.05 (0.1 when wide).
QValueAxis* MakeRateAxis(double low, double high, const QFont& font, const QString& title);

// Dashed lines at the reference rates across the chart, each labelled with its
// fraction on an extra axis beside the one the rates run along (on top for a
// rate along x, on the right for a rate along y). The lines span `from`..`to` of
// the other axis; both axes must be attached already.
void AddReferenceLines(QChart& chart, QValueAxis& rateAxis, QAbstractAxis& otherAxis,
                       Qt::Orientation rateAlong, double from, double to);

// A series' legend text, longest first: the legend shows the longest form that lets
// every entry fit in its one row, so that at small sizes the entries stay whole and
// distinct rather than cut to the same first words.
void SetLegendForms(QAbstractSeries& series, const QStringList& forms);

}  // namespace zavav
