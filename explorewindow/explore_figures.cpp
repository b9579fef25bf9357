// The explorer window's figures: each part of the view (explore/explore_view.h) put
// into its widgets, in the catalogue's words.
#include <QChart>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QTableWidget>
#include <QValueAxis>
#include <cmath>

#include "charts/charts.h"
#include "explorewindow/explore_views.h"
#include "explorewindow/explore_window.h"
#include "explorewindow/explore_window_parts.h"
#include "language/mnemonic.h"
#include "numbers/read_number.h"
#include "platform/dialog_accessible.h"

namespace zavav {

using namespace explore_window;

namespace {

// A table's cell, its item kept from one change to the next (a new item would
// lay the table out again).
QTableWidgetItem* SetCell(QTableWidget* table, int row, int column, const QString& text) {
    // item() gives null for a cell that was never filled. The first call makes the item and
    // setItem hands it to the table, which owns it from then on, so callers may style the returned
    // pointer but must not delete it.
    QTableWidgetItem* item = table->item(row, column);
    if (item == nullptr) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        table->setItem(row, column, item);
    }
    if (item->text() != text) {
        item->setText(text);
    }
    return item;
}

// The channels go over as they are and the colour is opaque.
QColor Shade(const Rgb& rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

}  // namespace

// Each case returns its finished sentence except kRefused, which leaves the switch so that the
// refusal's own text is used, or an empty string where the view holds no refusal. A new kind
// without a case would take that same path.
QString ExploreWindow::FloorText(const ExploreView& view) {
    const QString floor = Fixed(view.floorRate);
    switch (view.floor) {
        case FloorKind::kAtFloor:
            // One arg call fills both places, since it replaces every occurrence of the lowest
            // numbered marker.
            return tr("下限の %1 に達しています。どのセットの割合も %1 以上なので、"
                      "どう混ぜてもこれより下がりません（「証明」を参照）。")
                .arg(floor);
        case FloorKind::kAboveFloor:
            return tr("下限は %1 です。重みを動かして、どこまで下げられるか試してください。")
                .arg(floor);
        case FloorKind::kBelowFloor:
            return tr("指示セットのどんな混合の下限 %1 よりも低い割合です。").arg(floor);
        case FloorKind::kFloor:
            return tr("指示セットの混合の下限は %1 です。").arg(floor);
        case FloorKind::kWeightsAllZero:
            return tr("重みをすべて 0 にはできません。");
        case FloorKind::kRefused:
            break;
    }
    return view.refusal ? QString::fromStdString(view.refusal->text) : QString();
}

// arg writes the number in its shortest general form, so 120 reads "120°" and 22.5 reads "22.5°".
// An angle that is not finite, which stands for settings with no common θ, reads "-".
QString ExploreWindow::ThetaText(double theta) {
    return std::isfinite(theta) ? QStringLiteral("%1°").arg(theta) : QStringLiteral("-");
}

// The comparison is exact, so a mark has to carry the constant's own value to get the 1/2 label.
// Every other rate takes the 5/9 label, so a third reference rate would need a case of its own
// here.
QString ExploreWindow::ScaleLabel(const ReferenceRate& mark) {
    return mark.rate == kQuantumReference.rate ? tr("1/2 量子力学") : tr("5/9 下限");
}

void ExploreWindow::ShowFloor() {
    ShowFigure(*m_floor, FloorText(m_view));
    m_floorCondition->setVisible(!m_view.refusal);
}

// The text gives θ as it is, while the control holds whole degrees: a θ of 22.5 reads "22.5°" and
// puts the control at 23. A θ that is not finite cannot be rounded, so the control then stays
// where it was.
void ExploreWindow::ShowTheta() {
    const double theta = m_view.theta;
    ShowFigure(*m_thetaText, ThetaText(theta), QStringLiteral("θ %1").arg(ThetaText(theta)));
    if (std::isfinite(theta) && m_theta->value() != std::lround(theta)) {
        // setValue sends its change signal before it returns. The flag is up for just that call,
        // to mark the change as the window's own and not the user's; otherwise the rounded value
        // could be taken for a new entry.
        m_updating = true;
        m_theta->setValue(static_cast<int>(std::lround(theta)));
        m_updating = false;
    }
}

void ExploreWindow::ShowRate() {
    const Prediction& p = m_view.prediction;
    m_rateCaption->setText(m_view.yourRate ? tr("あなたの異スピンの割合") : tr("異スピンの割合"));
    const QString rate = Fixed(p.unlikeRate, 6);
    // The caption is read back from its label, so it has to be set before this line.
    ShowFigure(*m_rate, rate, QStringLiteral("%1 %2").arg(m_rateCaption->text(), rate));
    // The scale gets the unrounded rate, and draws no arrow if it is not finite.
    m_scale->SetRate(p.unlikeRate);
    m_directions->SetAngles(m_experiment.angles);
    // Sets are counted from 0 in the arrays and from 1 in the words shown.
    for (int s = 0; s < kInstructionSetCount; ++s) {
        const QString rate = Fixed(m_view.setRates[s]);
        ShowFigure(*m_setRates[s], rate,
                   QStringLiteral("%1 %2").arg(tr("セット %1 の割合").arg(s + 1), rate));
    }
    ShowFigure(*m_efficiencyText,
               tr("η = %1、数えた試行 %2、その中の異スピンの割合 %3")
                   .arg(Fixed(m_experiment.efficiency, 3), Fixed(p.counted), Fixed(p.unlikeRate)));
}

void ExploreWindow::ShowPairs() {
    const Prediction& p = m_view.prediction;
    const std::optional<SimulationCounts>& c = m_simulated;
    // Rows are the left side's settings and columns the right side's, in all three tables filled
    // here.
    for (int l = 0; l < kSettingCount; ++l) {
        for (int r = 0; r < kSettingCount; ++r) {
            const double rate = p.pairUnlike[l][r];
            QString text = Fixed(rate);
            if (c) {
                // The simulation's share in brackets, as the page's label says.
                text += QStringLiteral("\n(%1)\n")
                            .arg(Fixed(Ratio(c->pairUnlike[l][r], c->pairTrials[l][r]))) +
                        tr("%1 試行").arg(
                            Japanese().toString(static_cast<qulonglong>(c->pairTrials[l][r])));
            }
            QTableWidgetItem* item = SetCell(m_pairs, l, r, text);
            if (std::isfinite(rate)) {
                // The text colour is chosen for the shade behind it, so the two are set together
                // and neither is left to the palette.
                item->setBackground(Shade(m_view.pairShades[l][r]));
                item->setForeground(m_view.pairTextLight[l][r] ? Qt::white : Qt::black);
            }
            // One body fills both tables of ↑ rates. Pointers stand in for the arrays so that
            // nothing is copied, and counts is null exactly when no simulation has run, so c may
            // be read wherever counts is not null.
            for (auto [table, up, counts] :
                 {std::tuple{m_leftUp, &p.leftUp, c ? &c->leftUp : nullptr},
                  std::tuple{m_rightUp, &p.rightUp, c ? &c->rightUp : nullptr}}) {
                QString upText = Fixed((*up)[l][r]);
                if (counts != nullptr) {
                    // The ↑ counts are divided by the trials of the same pair of settings, not by
                    // the trials of the whole run.
                    upText += QStringLiteral(" (%1)").arg(
                        Fixed(Ratio((*counts)[l][r], c->pairTrials[l][r])));
                }
                SetCell(table, l, r, upText);
            }
        }
    }
}

// A row for each instruction set, then one for the totals. With three settings a side, columns 0
// to 8 are the setting pairs, 9 the count of unlike pairs, 10 the weight and 11 the rate. The
// table must already have those 12 columns and the extra row.
void ExploreWindow::ShowProof() {
    const ExploreProof& proof = m_view.proof;
    const QColor unlike(0xF4, 0xC7, 0xC3);
    const QColor alike(0xE8, 0xF0, 0xFE);
    const int columns = kSettingCount * kSettingCount;
    for (int s = 0; s < kInstructionSetCount; ++s) {
        const ProofRow& row = proof.rows[s];
        for (int column = 0; column < columns; ++column) {
            const bool isUnlike = row.unlike[column];
            QTableWidgetItem* item = SetCell(m_proof, s, column, isUnlike ? tr("異") : tr("同"));
            // The cell shows one letter; a reader says the word.
            item->setData(Qt::AccessibleTextRole, isUnlike ? tr("異スピンになる") : tr("同スピンになる"));
            // Both backgrounds are fixed light colours, so the text is fixed to black: a dark
            // theme's light text would be hard to read on them.
            item->setBackground(isUnlike ? unlike : alike);
            item->setForeground(Qt::black);
        }
        // A set whose answers are unlike in five of the nine pairs reads 5/9.
        SetCell(m_proof, s, columns, QStringLiteral("%1/9").arg(row.unlikeCount));
        SetCell(m_proof, s, columns + 1, Fixed(row.weight, 3));
        SetCell(m_proof, s, columns + 2, Fixed(row.rate));
    }
    // The totals fill only the weight and rate columns, since the pair columns have nothing to add
    // up.
    SetCell(m_proof, kInstructionSetCount, columns + 1, Fixed(proof.weight, 3));
    SetCell(m_proof, kInstructionSetCount, columns + 2, Fixed(proof.total));
}

void ExploreWindow::ShowScan(bool rebuild) {
    // The curve depends on the setting weights only; the θ mark moves alone.
    if (rebuild || m_scanPoints.empty() || m_scanLeft != m_experiment.leftWeights ||
        m_scanRight != m_experiment.rightWeights) {
        // These are the weights the next calls compare with, so they must be stored whenever the
        // curve is made again. An empty curve counts as out of date, so refused weights are
        // checked again on each call.
        m_scanLeft = m_experiment.leftWeights;
        m_scanRight = m_experiment.rightWeights;
        // Weights a model refuses (a side's all 0, kept under the main window's model,
        // which reads none) give no curve rather than a scan that cannot be made.
        m_scanPoints = CheckScan(m_experiment, 0, 180, kScanStep)
                           ? std::vector<ScanPoint>{}
                           : Scan(m_experiment, 0, 180, kScanStep, kScanDecimals);
        std::unique_ptr<QChart> chart = MakeScanChart(m_scanPoints, m_font);
        // The chart owns the mark once it is added, and the view takes the chart below. The member
        // is therefore a borrowed pointer, good until the next Replace, and each rebuild has to
        // set it anew.
        m_thetaMark = new QLineSeries;
        QPen pen(QColor(0x40, 0x40, 0x40));
        pen.setWidthF(1.5);
        pen.setStyle(Qt::DotLine);
        m_thetaMark->setPen(pen);
        // The series must be in the chart before it can be attached to axes or have a legend
        // marker. Without the axes it would be scaled by its own points and not by the curve's.
        chart->addSeries(m_thetaMark);
        for (QAbstractAxis* axis : chart->axes()) {
            m_thetaMark->attachAxis(axis);
        }
        // The mark needs no entry: the legend has no room to spare.
        for (QLegendMarker* marker : chart->legend()->markers(m_thetaMark)) {
            marker->setVisible(false);
        }
        m_scanView->Replace(std::move(chart));
    }
    // Looked up in the chart now in the view, whether it was just built or kept from an earlier
    // call.
    const QList<QAbstractAxis*> vertical = m_scanView->chart()->axes(Qt::Vertical);
    const auto* y = vertical.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(vertical.first());
    // Marked only where the settings are θ apart.
    const double theta = m_view.theta;
    m_thetaMark->setName(QStringLiteral("θ = %1").arg(ThetaText(theta)));
    // Two points with the same x make a vertical line over the full height of the axis: a θ of 120
    // runs from (120, min) to (120, max). An empty list takes the mark away, and the chart stays
    // as it is.
    m_thetaMark->replace(std::isfinite(theta)
                             ? QList<QPointF>{{theta, y ? y->min() : 0}, {theta, y ? y->max() : 1}}
                             : QList<QPointF>{});
}

void ExploreWindow::ShowCheat() {
    // The detection model's threshold and its best cheat, shown with that model only
    // (its group takes the strategy's place). The curve depends on the angles and the
    // setting weights only; a change of η moves its mark alone.
    if (m_model != ExploreModel::kDetection) {
        return;
    }
    const Experiment& e = m_experiment;
    // Compared with the experiment of the last drawing, so this has to be worked out before
    // m_cheatExperiment is overwritten below. The first call finds an empty curve and builds the
    // chart, which the branch that only moves the mark relies on.
    const bool newCurve = m_cheatCurve.empty() || m_cheatExperiment.angles != e.angles ||
                          m_cheatExperiment.leftWeights != e.leftWeights ||
                          m_cheatExperiment.rightWeights != e.rightWeights;
    // Neither the curve nor η has changed, so the chart and the sentence still hold.
    if (!newCurve && m_cheatExperiment.efficiency == e.efficiency) {
        return;
    }
    m_cheatExperiment = e;
    const Prediction& p = m_view.prediction;
    const QString threshold = QString::fromStdString(SimpleFraction(p.threshold, 12, 3));
    if (newCurve) {
        m_cheatCurve = BestCheatCurve(e, kCheatPoints);
        m_cheatView->Replace(MakeCheatChart(m_cheatCurve, p.threshold,
                                            Predict(e, ExploreModel::kQuantum).unlikeRate,
                                            e.efficiency, p.bestCheatRate, m_font));
        const QString mark = tr("しきい値 %1").arg(threshold);
        // The slider counts η in steps, so the threshold is scaled to the same units. It is not
        // rounded, so the mark may stand between two steps.
        m_thresholdMark->SetMark(p.threshold * kEfficiencySteps, mark);
        ReadAsPicture(*m_thresholdMark, mark);
    } else {
        MarkCheatChart(*m_cheatView->chart(), e.efficiency, p.bestCheatRate);
    }
    // Both sentences take the rate as %1 and the threshold as %2, so one arg call serves either.
    ShowFigure(*m_cheatText,
               (p.fakesQuantumTable ? tr("ごまかしの最低の割合 %1。η がしきい値 %2 以下なので、"
                                         "局所モデルが量子力学の表をそのまま再現します。")
                                    : tr("ごまかしの最低の割合 %1。η がしきい値 %2 を超えるので、"
                                         "どの局所モデルも量子力学の表を再現できません。"))
                   .arg(Fixed(p.bestCheatRate), threshold));
}

// The bars keep the order of the view's list. There is no default case, so a new kind adds no bar
// until it is given one here.
void ExploreWindow::ShowCompare() {
    const QColor chosen = Shade(kLocalRgb);
    const QColor reference = Shade(kReferenceBarRgb);
    const QColor quantum = Shade(kQuantumRgb);
    std::vector<RateBars::Bar> bars;
    for (const CompareBar& bar : m_view.bars) {
        switch (bar.kind) {
            case BarKind::kShown:
                // The title is painted as plain text, where a mnemonic's "&" would show, so it is
                // taken out first.
                bars.push_back(
                    {QString::fromStdString(WithoutMnemonic(ModelTitle(m_model).toStdString())),
                     bar.rate, chosen});
                break;
            case BarKind::kFloor:
                bars.push_back({tr("下限 5/9"), bar.rate, reference});
                break;
            case BarKind::kAllSets:
                bars.push_back({tr("セット 1 と 5 も使う 2/3"), bar.rate, reference});
                break;
            case BarKind::kQuantum:
                bars.push_back({tr("量子力学 1/2"), bar.rate, quantum});
                break;
            case BarKind::kDialogHidden:
                // The main window's bars take a lighter tint of the colour used for the same sort
                // of model above, so that they read as related but distinct.
                bars.push_back(
                    {tr("メイン画面: 隠れた変数を使用する"), bar.rate, chosen.lighter(140)});
                break;
            case BarKind::kDialogQuantum:
                bars.push_back(
                    {tr("メイン画面: 隠れた変数を使用しない"), bar.rate, quantum.lighter(140)});
                break;
        }
    }
    m_bars->SetBars(std::move(bars));
}

}  // namespace zavav
