#include "charts/chart_style.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <algorithm>

#include "charts/chart_input.h"
#include "charts/charts.h"

namespace zavav {

namespace {

constexpr char kLegendForms[] = "zavavLegendForms";
constexpr char kTitleText[] = "zavavTitleText";
constexpr char kTitleKey[] = "zavavTitleKey";

}  // namespace

QColor ToQColor(Rgb rgb, int alpha) { return QColor(rgb.red, rgb.green, rgb.blue, alpha); }

QColor ResultColor(const BatchResult& result) { return ToQColor(ChoicesRgb(result.choices)); }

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

QValueAxis* MakeRateAxis(RateRange range, const QFont& font, const QString& title) {
    auto* axis = new QValueAxis;
    axis->setRange(range.low, range.high);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(RateTickStep(range));
    axis->setLabelFormat("%.2f");
    StyleAxis(*axis, font, title);
    return axis;
}

namespace {

// What each reference rate is, in the order of kReferenceRates.
QString ReferenceMeaning(size_t index) {
    const char* const meanings[] = {
        QT_TRANSLATE_NOOP("zavav::Charts", "量子力学の予言"),
        QT_TRANSLATE_NOOP("zavav::Charts", "指示セットで最も低い割合"),
        QT_TRANSLATE_NOOP("zavav::Charts", "８つのセットすべてを使う場合")};
    return QCoreApplication::translate("zavav::Charts", meanings[index]);
}

QString ReferenceKey(size_t index) {
    return QCoreApplication::translate("zavav::Charts", "%1：%2")
        .arg(QString::fromUtf8(kReferenceRates[index].label), ReferenceMeaning(index));
}

// The chart's title over the key of its reference lines, the key's entries packed
// into lines no wider than `width`.
void TitleWithKey(QChart& chart, double width) {
    const QStringList key = chart.property(kTitleKey).toStringList();
    if (key.empty()) {
        return;
    }
    QFont font = chart.titleFont();
    font.setBold(false);
    font.setPixelSize(std::max(1, font.pixelSize() - 2));
    const QFontMetricsF metrics(font);
    const QString separator = QCoreApplication::translate("zavav::Charts", "　");
    QStringList lines;
    for (const QString& entry : key) {
        if (!lines.empty() &&
            metrics.horizontalAdvance(lines.back() + separator + entry) <= width) {
            lines.back() += separator + entry;
        } else {
            lines << entry;
        }
    }
    for (QString& line : lines) {
        line = line.toHtmlEscaped();
    }
    chart.setTitle(
        QStringLiteral("%1<br><span style=\"font-weight:normal; font-size:%2px\">%3</span>")
            .arg(chart.property(kTitleText).toString().toHtmlEscaped())
            .arg(font.pixelSize())
            .arg(lines.join(QStringLiteral("<br>"))));
}

}  // namespace

void AddReferenceLines(QChart& chart, QValueAxis& rateAxis, QAbstractAxis& otherAxis,
                       Qt::Orientation rateAlong, double from, double to) {
    auto* labels = new QCategoryAxis;
    labels->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    labels->setStartValue(rateAxis.min());
    labels->setRange(rateAxis.min(), rateAxis.max());
    labels->setGridLineVisible(false);
    labels->setLineVisible(false);
    labels->setLabelsFont(rateAxis.labelsFont());
    labels->setLabelsColor(ToQColor(kReferenceLabelRgb));
    QPen pen(ToQColor(kReferenceLineRgb));
    pen.setStyle(Qt::DashLine);
    pen.setWidthF(1.2);
    QStringList key;
    for (size_t i = 0; i < std::size(kReferenceRates); ++i) {
        const ReferenceRate& reference = kReferenceRates[i];
        key << ReferenceKey(i);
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
    // What the lines are, under the chart's title, in as many lines as the width
    // asks for (FitLegend): an axis title would be cut short instead.
    chart.setProperty(kTitleText, chart.title());
    chart.setProperty(kTitleKey, key);
    TitleWithKey(chart, 1e9);
    chart.addAxis(labels, rateAlong == Qt::Horizontal ? Qt::AlignTop : Qt::AlignRight);
    // The label axis follows the rate axis (a window may zoom it later).
    QObject::connect(&rateAxis, &QValueAxis::rangeChanged, labels, [labels](qreal min, qreal max) {
        labels->setStartValue(min);
        labels->setRange(min, max);
    });
}

void SetLegendForms(QAbstractSeries& series, const QStringList& forms) {
    series.setName(forms.front());
    series.setProperty(kLegendForms, forms);
}

void FitLegend(QChart& chart, double width) {
    TitleWithKey(chart, width - 40);
    QLegend& legend = *chart.legend();
    std::vector<std::pair<QLegendMarker*, QStringList>> entries;
    for (QLegendMarker* marker : legend.markers()) {
        const QStringList forms = marker->series()->property(kLegendForms).toStringList();
        if (!forms.empty()) {
            entries.emplace_back(marker, forms);
        }
    }
    // Series with the same forms (the parts of one shaded region) show one entry.
    std::vector<QStringList> distinct;
    for (const auto& entry : entries) {
        if (std::find(distinct.begin(), distinct.end(), entry.second) == distinct.end()) {
            distinct.push_back(entry.second);
        }
    }
    if (entries.empty()) {
        return;
    }
    // Each entry: its square, the gaps either side of it, its text; the legend's
    // own margins and the chart's.
    const QFontMetricsF metrics(legend.font());
    const double perEntry = metrics.height() * 2.5;
    const double room = width - 40;
    int form = 0;
    for (;; ++form) {
        double needed = 0;
        bool last = true;
        for (const QStringList& forms : distinct) {
            const QString& text = forms[std::min<qsizetype>(form, forms.size() - 1)];
            needed += perEntry + metrics.horizontalAdvance(text);
            last = last && form + 1 >= forms.size();
        }
        if (needed <= room || last) {
            break;
        }
    }
    // Through the series' names: the markers take their labels from them again at
    // every change of the series.
    for (const auto& [marker, forms] : entries) {
        marker->series()->setName(forms[std::min<qsizetype>(form, forms.size() - 1)]);
    }
}

}  // namespace zavav
