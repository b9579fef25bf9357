/*
 * Paints tables of the unlike rate for each pair of settings straight with a QPainter, without a
 * QChart. PaintPairTables drops batches without runs, draws the title and the colour key, and then
 * divides the space left between the tables, choosing the number of columns that gives the cells
 * the most room. Cells and key take their shades from the same function, so the key holds for
 * every table. The helpers change the painter's font and pen as they go; PaintPairTables saves the
 * painter's state first and restores it at the end.
 */
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "charts/chart_style.h"
#include "charts/charts.h"
#include "explore/explore_view.h"

namespace zavav {

// One blue scale for every model, mixed linearly from almost white (#F7FBFF) at rate 0
// to dark blue (#08306B) at rate 1; only the title is drawn in the model's colour.
QColor PairCellColor(double rate) {
    const Rgb shade = PairShade(rate);
    return QColor(shade.red, shade.green, shade.blue);
}

namespace {

// WCAG's relative luminance of an sRGB colour.
double Luminance(const QColor& color) {
    // Undoes the sRGB curve, which is a straight line near black and a power above it. The weights
    // below add up to 1, so black gives 0 and white 1.
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

}  // namespace

// Black or white, whichever stands out more: on any shade one of them keeps at
// least 4.58:1, the worst case being a shade of luminance 0.18.
QColor PairTextColor(double rate) {
    const double shade = Luminance(PairCellColor(rate));
    // Contrast is the lighter luminance plus 0.05 over the darker plus 0.05. A shade of luminance
    // 0.5 gives 11 against black and 1.9 against white, so the text is black; one of 0.03 gives
    // 1.6 and 13.1, so it is white.
    const double onBlack = (shade + 0.05) / 0.05;
    const double onWhite = 1.05 / (shade + 0.05);
    return onBlack >= onWhite ? QColor(Qt::black) : QColor(Qt::white);
}

QColor PairTitleColor(const BatchResult& result) {
    // darker(130) divides the colour's brightness by 1.3, which makes the title stand out more
    // from the white ground.
    return ResultColor(result).darker(130);
}

namespace {

QString LeftLabel(int setting) {
    // Settings count from 0 in the arrays and from 1 on screen. PaintTable both measures and draws
    // this text, so the header column fits what it holds.
    return QCoreApplication::translate("zavav::Charts", "左 %1").arg(setting + 1);
}

// Fills `area` from the top: the title, the header row, then the cells in the height that remains.
// It leaves its own font and pen set on the painter.
void PaintTable(QPainter& painter, const QRectF& area, const BatchRecord& input,
                const QFont& font) {
    const BatchResult& result = input.result;
    const QLocale locale(QLocale::Japanese);
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF metrics(font);
    const double line = metrics.height();

    painter.setFont(bold);
    painter.setPen(PairTitleColor(result));
    const QRectF titleRect(area.left(), area.top(), area.width(), line * 1.4);
    // The longest form of the title that fits its one line.
    const QFontMetricsF boldMetrics(bold);
    // The forms are tried in the order ResultLabels gives them; if none fits, the last one stays.
    QString title;
    for (const QString& form : ResultLabels(result)) {
        title = form;
        if (boldMetrics.horizontalAdvance(form) <= area.width()) {
            break;
        }
    }
    painter.drawText(titleRect, Qt::AlignCenter, title);

    // A header row and column for the settings, then 3 x 3 cells; the left settings
    // stand right-aligned, a gap of half a line clear of the grid.
    const double gap = line / 2;
    double widest = 0;
    for (int s = 0; s < kSettingCount; ++s) {
        widest = std::max(widest, metrics.horizontalAdvance(LeftLabel(s)));
    }
    // One gap lies left of the widest label and one between the labels and the grid: the label's
    // box below is header - gap wide and right-aligned.
    const double header = widest + 2 * gap;
    const QRectF grid(area.left(), titleRect.bottom() + 4, area.width(),
                      area.bottom() - titleRect.bottom() - 4);
    const double cellW = (grid.width() - header) / kSettingCount;
    // The header row takes 1.6 lines; the cells share the rest equally.
    const double cellH = (grid.height() - line * 1.6) / kSettingCount;
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int s = 0; s < kSettingCount; ++s) {
        painter.drawText(QRectF(grid.left() + header + s * cellW, grid.top(), cellW, line * 1.6),
                         Qt::AlignCenter,
                         QCoreApplication::translate("zavav::Charts", "右 %1").arg(s + 1));
        painter.drawText(
            QRectF(grid.left(), grid.top() + line * 1.6 + s * cellH, header - gap, cellH),
            Qt::AlignRight | Qt::AlignVCenter, LeftLabel(s));
    }
    for (int l = 0; l < kSettingCount; ++l) {
        for (int r = 0; r < kSettingCount; ++r) {
            const QRectF cell(grid.left() + header + r * cellW, grid.top() + line * 1.6 + l * cellH,
                              cellW, cellH);
            // The left setting picks the row and the right one the column, in the arrays as on
            // screen.
            const uint64_t trials = result.pairTrials[l][r];
            // A pair never tried would divide 0 by 0; it gets the shade of rate 0 and a dash for
            // its text.
            const double rate =
                trials == 0 ? 0 : static_cast<double>(result.pairUnlike[l][r]) / trials;
            painter.fillRect(cell, PairCellColor(rate));
            painter.setPen(QColor(0xA0, 0xA0, 0xA0));
            painter.drawRect(cell);
            painter.setPen(PairTextColor(rate));
            const QString rateText =
                trials == 0 ? QStringLiteral("-") : QString::number(rate, 'f', 4);
            painter.setFont(bold);
            // The rate ends at the cell's middle and the count starts there, so the two lines are
            // centred together.
            painter.drawText(QRectF(cell.left(), cell.center().y() - line, cell.width(), line),
                             Qt::AlignHCenter | Qt::AlignBottom, rateText);
            // Back to the plain font, which `metrics` measures when choosing the count's form
            // below.
            painter.setFont(font);
            // The number alone where a narrow cell has no room for the word.
            const QString count = locale.toString(static_cast<qulonglong>(trials));
            const QString withWord =
                QCoreApplication::translate("zavav::Charts", "%1 試行").arg(count);
            painter.drawText(
                QRectF(cell.left(), cell.center().y(), cell.width(), line),
                Qt::AlignHCenter | Qt::AlignTop,
                metrics.horizontalAdvance(withWord) + 4 <= cell.width() ? withWord : count);
        }
    }
}

// The key of the cells' shades along the bottom of `area`: the scale from 0 to 1
// with its caption. Returns the height it takes.
double PaintColourKey(QPainter& painter, const QRectF& area, const QFont& font) {
    const QFontMetricsF metrics(font);
    const double line = metrics.height();
    // Half a line of space, one of bar, 0.3 of tick and one of numbers make 2.8 lines, so three
    // hold the key.
    const double height = line * 3;
    const QString caption = QCoreApplication::translate("zavav::Charts", "異スピンの割合");
    const double captionWidth = metrics.horizontalAdvance(caption) + line;
    const double barWidth = std::min(area.width() * 0.5, line * 20);
    // Centres caption and bar as one block: with the centre at 400, a caption of 120 and a bar of
    // 300, the bar starts at 310, and the block runs from 190 to 610.
    const double left = area.center().x() - (captionWidth + barWidth) / 2 + captionWidth;
    const QRectF bar(left, area.bottom() - height + line * 0.5, barWidth, line);
    QLinearGradient shades(bar.topLeft(), bar.topRight());
    for (const double rate : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        shades.setColorAt(rate, PairCellColor(rate));
    }
    painter.fillRect(bar, shades);
    painter.setPen(QColor(0xA0, 0xA0, 0xA0));
    painter.drawRect(bar);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(
        QRectF(bar.left() - captionWidth, bar.top(), captionWidth - line / 2, bar.height()),
        Qt::AlignRight | Qt::AlignVCenter, caption);
    for (const double rate : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        const double x = bar.left() + rate * bar.width();
        painter.setPen(QColor(0x60, 0x60, 0x60));
        painter.drawLine(QPointF(x, bar.bottom()), QPointF(x, bar.bottom() + line * 0.3));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x - line * 2, bar.bottom() + line * 0.3, line * 4, line),
                         Qt::AlignHCenter | Qt::AlignTop, QString::number(rate, 'g', 2));
    }
    return height;
}

}  // namespace

// `font` must be sized in pixels, since pixelSize() is -1 for a font sized in points. With no
// batch that has runs, only the title is drawn on white.
void PaintPairTables(QPainter& painter, const QRectF& area, ChartInputs inputs, const QFont& font) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(area, Qt::white);
    QFont titleFont = font;
    titleFont.setPixelSize(font.pixelSize() + 2);
    titleFont.setBold(true);
    const double titleHeight = QFontMetricsF(titleFont).height() * 1.6;
    painter.setFont(titleFont);
    painter.setPen(Qt::black);
    painter.drawText(
        QRectF(area.left(), area.top(), area.width(), titleHeight), Qt::AlignCenter,
        QCoreApplication::translate("zavav::Charts", "観測方法の組み合わせごとの異スピンの割合"));
    std::vector<const BatchRecord*> shown;
    for (const BatchRecord* input : inputs) {
        if (input->result.runs > 0) {
            shown.push_back(input);
        }
    }
    if (!shown.empty()) {
        const double gap = 16;
        // The key is painted first because its height decides how much is left for the tables.
        const double keyHeight = PaintColourKey(painter, area, font);
        const QRectF body = area.adjusted(gap / 2, titleHeight, -gap / 2, -gap / 2 - keyHeight);
        // Side by side, or in rows when that gives the cells more room: a cell
        // needs about eight characters across and three lines down.
        const QFontMetricsF metrics(font);
        const double needW = metrics.horizontalAdvance(QStringLiteral("0,000,000,000"));
        const double needH = metrics.height() * 3;
        const int count = static_cast<int>(shown.size());
        int columns = count;
        double best = -1;
        // Scores each column count by its tighter dimension; 0.7 and 1.4 allow for the header
        // column, and for title and header row. Three tables in 1000 x 600, with cells needing 90
        // x 48, score about 0.90 in one column, 1.38 in two and 0.97 in three, so two win.
        for (int c = 1; c <= count; ++c) {
            const int rows = (count + c - 1) / c;
            const double cellW = (body.width() - gap * (c - 1)) / c / (kSettingCount + 0.7);
            const double cellH = (body.height() - gap * (rows - 1)) / rows / (kSettingCount + 1.4);
            const double score = std::min(cellW / needW, cellH / needH);
            // The margin keeps the fewer columns when two scores are equal but for rounding.
            if (score > best + 1e-9) {
                best = score;
                columns = c;
            }
        }
        const int rows = (count + columns - 1) / columns;
        const double width = (body.width() - gap * (columns - 1)) / columns;
        const double height = (body.height() - gap * (rows - 1)) / rows;
        for (int i = 0; i < count; ++i) {
            // Fills row by row: with three columns, the fifth table (i = 4) is second in the
            // second row.
            const QRectF slot(body.left() + (i % columns) * (width + gap),
                              body.top() + (i / columns) * (height + gap), width, height);
            PaintTable(painter, slot, *shown[i], font);
        }
    }
    painter.restore();
}

}  // namespace zavav
