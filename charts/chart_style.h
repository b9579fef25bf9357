#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>

#include "explore/chart_scheme.h"
#include "lab/batch.h"

class QAbstractSeries;
class QChart;
class QValueAxis;
class QAbstractAxis;

namespace zavav {

// A colour of the charts' scheme, with its opacity.
QColor ToQColor(Rgb rgb, int alpha = 255);
// Each model and set choice keeps its colour on every chart.
QColor ResultColor(const BatchResult& result);

// Title, fonts, legend below, no animation (the charts are also drawn offscreen).
void StyleChart(QChart& chart, const QFont& font, const QString& title);

// The chart's font for the axis's labels and title, and the title.
void StyleAxis(QAbstractAxis& axis, const QFont& font, const QString& title);

// An axis of unlike rates over `range`, labelled at RateTickStep.
QValueAxis* MakeRateAxis(RateRange range, const QFont& font, const QString& title);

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
