#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <algorithm>

#include "charts/chart_style.h"
#include "charts/charts.h"

namespace zavav {

// One blue scale for every model, mixed linearly from almost white (#F7FBFF) at rate 0
// to dark blue (#08306B) at rate 1; only the title is drawn in the model's colour.
QColor PairCellColor(double rate) {
    const QColor light(0xF7, 0xFB, 0xFF);
    const QColor dark(0x08, 0x30, 0x6B);
    const auto mix = [rate](int a, int b) { return static_cast<int>(a + (b - a) * rate + 0.5); };
    return QColor(mix(light.red(), dark.red()), mix(light.green(), dark.green()),
                  mix(light.blue(), dark.blue()));
}

namespace {

void PaintTable(QPainter& painter, const QRectF& area, const BatchRecord& input,
                const QFont& font) {
    const BatchResult& result = input.result;
    const QLocale locale(QLocale::Japanese);
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF metrics(font);
    const double line = metrics.height();

    painter.setFont(bold);
    painter.setPen(ResultColor(result).darker(130));
    const QRectF titleRect(area.left(), area.top(), area.width(), line * 1.4);
    painter.drawText(titleRect, Qt::AlignCenter | Qt::TextWordWrap, ResultLabel(result));

    // A header row and column for the settings, then 3 x 3 cells.
    const double header =
        std::max(metrics.horizontalAdvance(QStringLiteral("左 3")) + 8, line * 1.6);
    const QRectF grid(area.left(), titleRect.bottom() + 4, area.width(),
                      area.bottom() - titleRect.bottom() - 4);
    const double cellW = (grid.width() - header) / kSettingCount;
    const double cellH = (grid.height() - line * 1.6) / kSettingCount;
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int s = 0; s < kSettingCount; ++s) {
        painter.drawText(QRectF(grid.left() + header + s * cellW, grid.top(), cellW, line * 1.6),
                         Qt::AlignCenter,
                         QCoreApplication::translate("zavav::Charts", "右 %1").arg(s + 1));
        painter.drawText(QRectF(grid.left(), grid.top() + line * 1.6 + s * cellH, header, cellH),
                         Qt::AlignCenter,
                         QCoreApplication::translate("zavav::Charts", "左 %1").arg(s + 1));
    }
    for (int l = 0; l < kSettingCount; ++l) {
        for (int r = 0; r < kSettingCount; ++r) {
            const QRectF cell(grid.left() + header + r * cellW, grid.top() + line * 1.6 + l * cellH,
                              cellW, cellH);
            const uint64_t trials = result.pairTrials[l][r];
            const double rate =
                trials == 0 ? 0 : static_cast<double>(result.pairUnlike[l][r]) / trials;
            painter.fillRect(cell, PairCellColor(rate));
            painter.setPen(QColor(0xA0, 0xA0, 0xA0));
            painter.drawRect(cell);
            painter.setPen(rate > 0.5 ? Qt::white : Qt::black);
            const QString rateText =
                trials == 0 ? QStringLiteral("-") : QString::number(rate, 'f', 4);
            painter.setFont(bold);
            painter.drawText(QRectF(cell.left(), cell.center().y() - line, cell.width(), line),
                             Qt::AlignHCenter | Qt::AlignBottom, rateText);
            painter.setFont(font);
            painter.drawText(QRectF(cell.left(), cell.center().y(), cell.width(), line),
                             Qt::AlignHCenter | Qt::AlignTop,
                             QCoreApplication::translate("zavav::Charts", "%1 試行")
                                 .arg(locale.toString(static_cast<qulonglong>(trials))));
        }
    }
}

}  // namespace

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
        const QRectF body = area.adjusted(gap / 2, titleHeight, -gap / 2, -gap / 2);
        const double width = (body.width() - gap * (shown.size() - 1)) / shown.size();
        for (size_t i = 0; i < shown.size(); ++i) {
            const QRectF slot(body.left() + i * (width + gap), body.top(), width, body.height());
            PaintTable(painter, slot, *shown[i], font);
        }
    }
    painter.restore();
}

}  // namespace zavav
