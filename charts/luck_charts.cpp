// "Could luck explain it?": the wins a local model can reach by luck (Binomial(n, 3/4))
// and the S that runs of local strategies estimate, each against the experiment's mark.
#include <QAreaSeries>
#include <QChart>
#include <QCoreApplication>
#include <QLineSeries>
#include <QLocale>
#include <QStringList>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "charts/chart_style.h"
#include "charts/charts.h"
#include "numbers/read_number.h"

namespace zavav {

namespace {

// The legend of the wins chart and both descriptions write chances through this, so one figure
// reads the same wherever it appears.
QString Chance(double chance) {
    return QString::fromStdString(ChanceText(chance));
}

// Counts with their thousands grouped, as the windows write them in either language.
QString Grouped(qulonglong count) {
    // Built at the first call and then reused. Naming the locale makes 10000 read 10,000 whatever
    // the system's own locale is.
    static const QLocale japanese(QLocale::Japanese);
    return japanese.toString(count);
}

// Bars as one stepped outline filled down to 0: a series per bar would take a chart of
// 10,000 trials seconds to draw.
QAreaSeries* SteppedArea(const std::vector<std::pair<double, double>>& edgesAndHeights,
                         double width, Rgb rgb, int alpha) {
    // Four points make a bar: from 2.5 with width 1 and height h they are (2.5, 0), (2.5, h),
    // (3.5, h) and (3.5, 0). The next bar starts at (3.5, 0), so neighbours join, and a gap
    // between bars runs along 0 instead of slanting from top to top.
    auto* outline = new QLineSeries;
    for (const auto& [from, height] : edgesAndHeights) {
        outline->append(from, 0);
        outline->append(from, height);
        outline->append(from + width, height);
        outline->append(from + width, 0);
    }
    auto* area = new QAreaSeries(outline);
    outline->setParent(area);  // the area does not own its line: it goes with it
    QPen pen(ToQColor(rgb));
    pen.setWidthF(1);
    area->setPen(pen);
    area->setBrush(ToQColor(rgb, alpha));
    return area;
}

// An upright line at `x` from 0 to `top`, in the mark's colour, named in the legend.
QLineSeries* MarkLine(double x, double top, const QStringList& forms) {
    // The line has no owner until Attach hands it to a chart.
    auto* line = new QLineSeries;
    line->append(x, 0);
    line->append(x, top);
    QPen pen(ToQColor(kMarkRgb));
    pen.setWidthF(2);
    pen.setStyle(Qt::DashLine);
    line->setPen(pen);
    SetLegendForms(*line, forms);
    return line;
}

// The order matters: Qt attaches an axis only to a series that is already in the chart, and the
// axes must have been added to the chart before this is called. The chart takes ownership of the
// series, and later series are drawn over earlier ones.
void Attach(QChart& chart, QAbstractSeries* series, QValueAxis* x, QValueAxis* y) {
    chart.addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

}  // namespace

// Splits the bars at the mark into two areas, so that the tail has its own colour and legend
// entry, then sets the axes from the steps and tops that `luck` brings, and adds the mark's line
// last, on top.
std::unique_ptr<QChart> MakeLuckWinsChart(const LuckChart& luck, const QFont& font) {
    auto chart = std::make_unique<QChart>();
    StyleChart(*chart, font,
               QCoreApplication::translate("zavav::Charts", "局所モデルが %1 試行で勝つ回数の確率")
                   .arg(Grouped(luck.trials)));
    std::vector<std::pair<double, double>> body;
    std::vector<std::pair<double, double>> tail;
    // A bar is centred on its count: 750 wins spans 749.5 to 750.5.
    for (const LuckBar& bar : luck.bars) {
        (bar.tail ? tail : body).push_back({static_cast<double>(bar.wins) - 0.5, bar.chance});
    }
    // The axis ends at the outer edges of the first and last bar, so neither is cut in half:
    // counts 740 to 760 give 739.5 to 760.5. This relies on the bars being in rising order of
    // wins. Without bars the axis runs from 0 to 1.
    const double from = luck.bars.empty() ? 0 : static_cast<double>(luck.bars.front().wins) - 0.5;
    const double to = luck.bars.empty() ? 1 : static_cast<double>(luck.bars.back().wins) + 0.5;

    auto* x = new QValueAxis;
    x->setRange(from, to);
    x->setLabelFormat("%.0f");
    x->setTickType(QValueAxis::TicksDynamic);
    // Anchored at 0, the ticks fall on multiples of the step, not on the half counts where the
    // axis starts: with a step of 10, the range 739.5 to 760.5 has ticks at 740, 750 and 760.
    x->setTickAnchor(0);
    // At least 1, since a step of 0 would give no ticks and counts are whole.
    x->setTickInterval(static_cast<double>(std::max<uint64_t>(luck.winsStep, 1)));
    StyleAxis(*x, font, QCoreApplication::translate("zavav::Charts", "勝った回数"));
    auto* y = new QValueAxis;
    y->setRange(0, luck.chanceTop > 0 ? luck.chanceTop : 1);
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    y->setTickInterval(luck.chanceStep > 0 ? luck.chanceStep : 0.1);
    // A step below 0.01 needs the third decimal: ticks of 0.002 would read 0.00 with two.
    y->setLabelFormat(luck.chanceStep >= 0.01 ? "%.2f" : "%.3f");
    StyleAxis(*y, font, QCoreApplication::translate("zavav::Charts", "確率"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    QAreaSeries* bodyArea = SteppedArea(body, 1, kLocalRgb, kHistogramFillAlpha);
    SetLegendForms(*bodyArea, {QCoreApplication::translate("zavav::Charts", "二項分布 (n, 3/4)")});
    Attach(*chart, bodyArea, x, y);
    // An empty tail gets no area, and so no legend entry for it.
    if (!tail.empty()) {
        QAreaSeries* tailArea = SteppedArea(tail, 1, kBreakRgb, 200);
        SetLegendForms(*tailArea, {QCoreApplication::translate("zavav::Charts", "%1 回以上: %2")
                                       .arg(static_cast<qulonglong>(luck.mark))
                                       .arg(Chance(luck.tail)),
                                   Chance(luck.tail)});
        Attach(*chart, tailArea, x, y);
    }
    // Half a count left of the mark is the left edge of the mark's own bar, so the line separates
    // exactly the bars of at least `mark` wins from the rest.
    Attach(*chart,
           MarkLine(static_cast<double>(luck.mark) - 0.5, y->max(),
                    {QCoreApplication::translate("zavav::Charts", "実験の勝率")}),
           x, y);
    return chart;
}

QString DescribeLuckWinsChart(const LuckChart& luck) {
    // %3 stands twice in the text, and a single arg() call replaces both.
    return QCoreApplication::translate(
               "zavav::Charts",
               "%1 試行で局所モデルが勝つ回数の確率（二項分布、p = 3/4）。平均 %2、"
               "実験の勝率では %3 回勝ち、%3 回以上勝つ確率は %4 以下。")
        .arg(Grouped(luck.trials))
        .arg(luck.mean, 0, 'f', 1)
        .arg(static_cast<qulonglong>(luck.mark))
        .arg(Chance(luck.tail));
}

// Works as MakeLuckWinsChart does, but with bars as wide as the view's bins, heights in percent of
// the runs, and a share axis rounded to even figures.
std::unique_ptr<QChart> MakeLuckSChart(const LuckHistogramView& view, const QFont& font) {
    auto chart = std::make_unique<QChart>();
    StyleChart(*chart, font,
               QCoreApplication::translate("zavav::Charts", "局所戦略の実行ごとの S"));
    std::vector<std::pair<double, double>> body;
    std::vector<std::pair<double, double>> beyond;
    // At least 1, so that a view without runs does not divide by 0. With 10,000 runs, a bar of 250
    // stands at 2.5 %.
    const double runs = std::max<double>(static_cast<double>(view.runs), 1);
    double top = 0;
    for (const LuckHistogramBar& bar : view.bars) {
        const double share = 100.0 * static_cast<double>(bar.runs) / runs;
        (bar.atLeastMark ? beyond : body).push_back({bar.from, share});
        top = std::max(top, share);
    }
    // A tenth of headroom above the tallest bar, or 10 % when no bar has any height.
    top = top > 0 ? top * 1.1 : 10;

    auto* x = new QValueAxis;
    // An empty or reversed range is replaced by one of width 1, so the axis has a length.
    x->setRange(view.low, view.high > view.low ? view.high : view.low + 1);
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    x->setTickInterval(view.step > 0 ? view.step : 0.5);
    // The tolerance keeps one decimal for a step that rounding left a hair below 0.1; a step of
    // 0.05 gets two.
    x->setLabelFormat(view.step >= 0.1 - 1e-12 ? "%.1f" : "%.2f");
    StyleAxis(*x, font, QStringLiteral("S"));
    auto* y = new QValueAxis;
    y->setRange(0, top);
    y->setLabelFormat(top >= 10 ? "%.0f" : "%.1f");
    StyleAxis(*y, font, QCoreApplication::translate("zavav::Charts", "実行 (%)"));
    // This may raise the maximum, so the mark's line reads y->max() after it to reach the top of
    // the axis.
    y->applyNiceNumbers();
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    if (!body.empty()) {
        QAreaSeries* area = SteppedArea(body, view.binWidth, kLocalRgb, kHistogramFillAlpha);
        // The "short" context lets a translation give a second, shorter form; without one, both
        // forms are the same Japanese text.
        const QStringList model =
            view.memory
                ? QStringList{QCoreApplication::translate("zavav::Charts", "記憶のあるモデル"),
                              QCoreApplication::translate("zavav::Charts", "記憶のあるモデル",
                                                          "short")}
                : QStringList{
                      QCoreApplication::translate("zavav::Charts", "S = 2 の局所戦略"),
                      QCoreApplication::translate("zavav::Charts", "S = 2 の局所戦略", "short")};
        SetLegendForms(*area, model);
        Attach(*chart, area, x, y);
    }
    if (!beyond.empty()) {
        QAreaSeries* area = SteppedArea(beyond, view.binWidth, kBreakRgb, 200);
        SetLegendForms(*area,
                       {QCoreApplication::translate("zavav::Charts", "実験の S 以上"),
                        QCoreApplication::translate("zavav::Charts", "実験の S 以上", "short")});
        Attach(*chart, area, x, y);
    }
    // No half-bin shift here: bars start at `from`, and the mark is itself a value of S.
    Attach(*chart,
           MarkLine(view.mark, y->max(),
                    {QCoreApplication::translate("zavav::Charts", "実験の S = %1")
                         .arg(QString::number(view.mark, 'f', 2)),
                     QCoreApplication::translate("zavav::Charts", "実験の S = %1", "short")
                         .arg(QString::number(view.mark, 'f', 2))}),
           x, y);
    return chart;
}

QString DescribeLuckSChart(const LuckHistogramView& view) {
    if (view.runs == 0) {
        return QCoreApplication::translate("zavav::Charts", "まだ実行していません。実験の S = %1。")
            .arg(QString::number(view.mark, 'f', 2));
    }
    // All four values go into one arg() call, which fills the markers in a single pass, so nothing
    // inside a value is taken for a marker.
    return (view.memory ? QCoreApplication::translate("zavav::Charts",
                                                      "記憶のあるモデルの %1 回の実行で求めた "
                                                      "S。実験の S = %2 以上は %3 回（%4）。")
                        : QCoreApplication::translate("zavav::Charts",
                                                      "S = 2 の局所戦略の %1 回の実行で求めた "
                                                      "S。実験の S = %2 以上は %3 回（%4）。"))
        .arg(Grouped(view.runs), QString::number(view.mark, 'f', 2), Grouped(view.atLeastMark),
             Chance(view.shareAtLeastMark));
}

}  // namespace zavav
