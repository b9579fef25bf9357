#include <QAccessible>
#include <QAreaSeries>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "charts/charts.h"
#include "explore/explore_json.h"
#include "explorewindow/evidence_page.h"
#include "explorewindow/explore_views.h"
#include "explorewindow/explore_window.h"
#include "numbers/read_number.h"
#include "platform/translation.h"
#include "tests/cli_runner.h"
#include "tests/dialog_fixture.h"
#include "tests/explore_experiments.h"
#include "tests/failing_threads.h"
#include "tests/number_cases.h"
#include "tests/stats_window_fixture.h"
#include "tests/tab_walk.h"

namespace zavav {
namespace {

// The main dialog with its explorer window opened from the system menu, and a
// folder for exports.
class ExploreWindowTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        Open();
        ASSERT_NE(explore, nullptr);
        explore->SetSavePathAsker(
            [this](QWidget*, const QString&, const QString&) { return savePath; });
    }

    void Open() {
        dlg->SendMessage(WM_SYSCOMMAND, IDM_EXPLORER);
        explore = tools.Explorer();
    }

    // The model's radio button in the window's list, clicked as a user would.
    void ChooseModel(ExploreModel model) {
        for (QRadioButton* radio : explore->findChildren<QRadioButton*>()) {
            // The real experiments' page has the same models, hidden behind this one.
            if (radio->isVisible() && radio->text() == ModelRadioText(model)) {
                // On the circle: the button's row is wider than what it answers to.
                QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
                return;
            }
        }
        FAIL() << "no radio button for " << ExploreModelName(model);
    }
    static QString ModelRadioText(ExploreModel model) {
        static const std::map<ExploreModel, QString> texts = {
            {ExploreModel::kQuantum, "量子力学(&Q)"},
            {ExploreModel::kSets, "指示セットの混合(&M)"},
            {ExploreModel::kDialog, "メイン画面のモデル(&D)"},
            {ExploreModel::kSignalling, "信号(&J)"},
            {ExploreModel::kSourceAware, "観測方法を知る発生源(&K)"},
            {ExploreModel::kDetection, "検出の抜け穴(&L)"}};
        return texts.at(model);
    }

    static QString Fixed(double value, int decimals = 4) {
        return QString::number(value, 'f', decimals);
    }
    QString Path(const QString& name) { return folder.filePath(name); }
    QByteArray Read(const QString& name) {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    QString savePath;
    ExploreWindow* explore = nullptr;
};

TEST_F(ExploreWindowTest, MenuItemOpensTheOneWindowAndRaisesIt) {
    EXPECT_TRUE(explore->isVisible());
    EXPECT_TRUE(explore->isWindow());
    EXPECT_EQ(explore->windowTitle(), QString::fromUtf8("探究"));
    EXPECT_EQ(explore->CurrentModel(), ExploreModel::kSets);  // the strategy comes first
    EXPECT_EQ(explore->CurrentExperiment().dialog, (RunChoices{Model::kHidden, Sets::kExcluded}));

    explore->close();
    Click(IDC_SETS_ALL);
    Open();
    EXPECT_EQ(explore, tools.Explorer());
    int windows = 0;
    for (QWidget* w : window()->findChildren<QWidget*>()) {
        windows += w->isWindow() && w->windowTitle() == QString::fromUtf8("探究");
    }
    EXPECT_EQ(windows, 1);
    EXPECT_TRUE(explore->isVisible());
    EXPECT_EQ(explore->CurrentExperiment().dialog.sets, Sets::kAll);
}

// On a screen smaller than the columns want (the test platform's), the window opens
// within it; at its least size the columns scroll and the exports and Close stay in view.
TEST_F(ExploreWindowTest, OpensWithinASmallScreenWithItsButtonsInView) {
    const QRect screen = explore->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(explore->frameGeometry()))
        << explore->frameGeometry().width() << "x" << explore->frameGeometry().height();
    explore->resize(explore->minimumSizeHint());
    ASSERT_TRUE(QTest::qWaitFor([this] { return explore->size() == explore->minimumSizeHint(); }));
    int bottomButtons = 0;
    for (QPushButton* button : explore->findChildren<QPushButton*>()) {
        const QString text = button->text();
        if (text == QString::fromUtf8("閉じる(&C)") ||
            text.startsWith(QString::fromUtf8("グラフを保存")) ||
            text.startsWith(QString::fromUtf8("結果を保存"))) {
            ++bottomButtons;
            EXPECT_TRUE(explore->rect().contains(
                QRect(button->mapTo(explore, QPoint(0, 0)), button->size())))
                << text.toStdString();
        }
    }
    EXPECT_EQ(bottomButtons, 3);
}

// The rate shown is the engine's prediction for the weights the sliders give, and
// the message about the floor follows it.
TEST_F(ExploreWindowTest, MovingAWeightSliderShowsTheEnginesRate) {
    struct Move {
        int set;
        int weight;
        bool atFloor;  // after the move
    };
    const Move moves[] = {
        {1, 40, true},   // mixed sets only: any mix stays at 5/9
        {0, 30, false},  // set 1 (all alike answers) raises it
        {0, 0, true},   {4, 100, false}, {3, 0, false}, {4, 0, true},
    };
    std::array<double, kInstructionSetCount> weights = {0, 50, 50, 50, 0, 50, 50, 50};
    EXPECT_EQ(explore->CurrentExperiment().setWeights, weights);  // the dialog's, mid-scale
    for (const Move& move : moves) {
        QSlider* slider = explore->SetSlider(move.set);
        slider->setFocus();
        slider->setValue(move.weight);
        weights[move.set] = move.weight;
        Experiment expected;
        expected.setWeights = weights;
        const double rate = Predict(expected, ExploreModel::kSets).unlikeRate;
        EXPECT_EQ(explore->CurrentExperiment().setWeights, weights);
        EXPECT_EQ(explore->RateLabel()->text(), Fixed(rate, 6)) << move.set << ' ' << move.weight;
        EXPECT_DOUBLE_EQ(explore->Scale()->Rate(), rate);
        EXPECT_EQ(explore->SetBox(move.set)->value(), move.weight);
        EXPECT_EQ(explore->FloorMessage()->text().contains(QString::fromUtf8("達しています")),
                  move.atFloor)
            << explore->FloorMessage()->text().toStdString();
    }
    // The keyboard moves a slider too.
    explore->SetSlider(2)->setFocus();
    QTest::keyClick(explore->SetSlider(2), Qt::Key_Right);
    EXPECT_EQ(explore->SetBox(2)->value(), weights[2] + 1);
    // Each set's own rate beside its row.
    EXPECT_EQ(explore->SetRateLabel(0)->text(), "1.0000");
    EXPECT_EQ(explore->SetRateLabel(1)->text(), Fixed(5.0 / 9));
}

TEST_F(ExploreWindowTest, PresetsSetTheWeights) {
    QPushButton* all = nullptr;
    QPushButton* alone = nullptr;
    QPushButton* fallback = nullptr;
    for (QPushButton* button : explore->findChildren<QPushButton*>()) {
        all = button->text() == "8 つすべて(&8)" ? button : all;
        alone = button->text() == "1 つだけ(&O)" ? button : alone;
        fallback = button->text() == "メイン画面の既定(&F)" ? button : fallback;
    }
    ASSERT_TRUE(all && alone && fallback);
    all->click();
    EXPECT_EQ(explore->RateLabel()->text(), Fixed(2.0 / 3, 6));
    QComboBox* aloneSet = nullptr;
    for (QComboBox* box : explore->findChildren<QComboBox*>()) {
        aloneSet =
            box->accessibleName() == QString::fromUtf8("1 つだけ使うセット") ? box : aloneSet;
    }
    ASSERT_NE(aloneSet, nullptr);
    aloneSet->setCurrentIndex(4);  // set 5
    alone->click();
    EXPECT_EQ(explore->CurrentExperiment().setWeights,
              (std::array<double, kInstructionSetCount>{0, 0, 0, 0, 50, 0, 0, 0}));
    EXPECT_EQ(explore->RateLabel()->text(), "1.000000");
    fallback->click();
    EXPECT_EQ(explore->CurrentExperiment().setWeights,
              (std::array<double, kInstructionSetCount>{0, 50, 50, 50, 0, 50, 50, 50}));
}

// Every model shows the engine's figures: the rate, the pair table, each side's ↑.
TEST_F(ExploreWindowTest, EachModelShowsItsFigures) {
    explore->ThetaSlider()->setValue(40);
    explore->EfficiencySlider()->setValue(800);  // η = 0.8
    for (int m = 0; m < kExploreModelCount; ++m) {
        const auto model = static_cast<ExploreModel>(m);
        ChooseModel(model);
        ASSERT_EQ(explore->CurrentModel(), model);
        const Experiment& e = explore->CurrentExperiment();
        EXPECT_EQ(e.angles, (std::array<double, kSettingCount>{0, 40, 80}));
        const Prediction p = Predict(e, model);
        SCOPED_TRACE(std::string(ExploreModelName(model)));
        EXPECT_EQ(explore->RateLabel()->text(), Fixed(p.unlikeRate, 6));
        for (int l = 0; l < kSettingCount; ++l) {
            for (int r = 0; r < kSettingCount; ++r) {
                EXPECT_EQ(explore->PairTable()->item(l, r)->text(), Fixed(p.pairUnlike[l][r]));
            }
        }
        // Only what the model reads is shown.
        EXPECT_EQ(explore->EfficiencySlider()->isVisible(), model == ExploreModel::kDetection);
        EXPECT_EQ(explore->Tabs()->isTabVisible(explore->Tabs()->indexOf(explore->CheatPage())),
                  model == ExploreModel::kDetection);
        EXPECT_EQ(explore->AngleBox(0)->isVisible(), model != ExploreModel::kDialog);
        EXPECT_EQ(explore->SetSlider(0)->isVisible(), model == ExploreModel::kSets);
    }
    // The detection model: the share counted of what the engine says.
    ChooseModel(ExploreModel::kDetection);
    const Prediction p = Predict(explore->CurrentExperiment(), ExploreModel::kDetection);
    EXPECT_DOUBLE_EQ(explore->CurrentExperiment().efficiency, 0.8);
    EXPECT_TRUE(explore->EfficiencyLabel()->text().contains(Fixed(p.counted)));
    EXPECT_TRUE(explore->EfficiencyLabel()->text().contains("0.800"));
    // The quantum model's P(↑) stays 1/2 on both sides for every pair.
    ChooseModel(ExploreModel::kQuantum);
    for (auto* name : {"左の上向きの割合", "右の上向きの割合"}) {
        QTableWidget* table = nullptr;
        for (QTableWidget* t : explore->findChildren<QTableWidget*>()) {
            table = t->accessibleName() == QString::fromUtf8(name) ? t : table;
        }
        ASSERT_NE(table, nullptr);
        for (int l = 0; l < kSettingCount; ++l) {
            for (int r = 0; r < kSettingCount; ++r) {
                EXPECT_EQ(table->item(l, r)->text(), "0.5000");
            }
        }
    }
}

TEST_F(ExploreWindowTest, ProofTableMatchesTheEngine) {
    explore->SetWeights({3, 1, 0, 2, 0, 1, 5, 1});
    QTableWidget* proof = explore->ProofTable();
    double weightSum = 13;
    for (int s = 0; s < kInstructionSetCount; ++s) {
        Experiment alone;
        alone.setWeights.fill(0);
        alone.setWeights[s] = 1;
        const Prediction p = Predict(alone, ExploreModel::kSets);
        int unlike = 0;
        for (int l = 0; l < kSettingCount; ++l) {
            for (int r = 0; r < kSettingCount; ++r) {
                const bool isUnlike = p.pairUnlike[l][r] == 1;
                EXPECT_TRUE(isUnlike || p.pairUnlike[l][r] == 0);
                unlike += isUnlike;
                EXPECT_EQ(proof->item(s, l * 3 + r)->text(),
                          QString::fromUtf8(isUnlike ? "異" : "同"))
                    << s << ' ' << l << ' ' << r;
            }
        }
        EXPECT_EQ(unlike, s == 0 || s == 4 ? 9 : 5);
        EXPECT_EQ(proof->item(s, 9)->text(), QString("%1/9").arg(unlike));
        EXPECT_EQ(proof->item(s, 10)->text(),
                  Fixed(explore->CurrentExperiment().setWeights[s] / weightSum, 3));
        EXPECT_EQ(proof->item(s, 11)->text(), Fixed(p.unlikeRate));
    }
    EXPECT_EQ(proof->item(kInstructionSetCount, 11)->text(),
              Fixed(explore->CurrentPrediction().unlikeRate));
}

// The one table of states (tests/explore_view_states.json), as the window shows them:
// the floor's message, the proof's total, the reference rates, θ and the refusal, each
// as the view decides; the page is checked against the same table.
TEST_F(ExploreWindowTest, ShowsTheViewOfEachStateInTheSharedTable) {
    QFile file(QStringLiteral(ZAVAV_EXPLORE_VIEW_STATES));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const nlohmann::json table = nlohmann::json::parse(file.readAll().toStdString());
    std::vector<double> marks;
    for (const RateScale::Mark& mark : explore->Scale()->Marks()) {
        marks.push_back(mark.rate);
    }
    EXPECT_EQ(marks, table["scaleMarks"].get<std::vector<double>>());
    for (const nlohmann::json& state : table["states"]) {
        SCOPED_TRACE(state.dump());
        const TableState given = StateOf(state);
        explore->SetModel(given.model);
        explore->SetWeights(given.experiment.setWeights);
        explore->SetAngles(given.experiment.angles);
        explore->EfficiencySlider()->setValue(
            static_cast<int>(std::lround(given.experiment.efficiency * 1000)));
        for (int k = 0; k < kSettingCount; ++k) {
            explore->LeftWeightBox(k)->setValue(given.experiment.leftWeights[k]);
        }
        const ExploreView& view = explore->CurrentView();
        EXPECT_EQ(kFloorKindNames[static_cast<size_t>(view.floor)], state["floor"]);
        const QString floor = explore->FloorMessage()->text();
        EXPECT_EQ(floor, ExploreWindow::FloorText(view));
        const QString floorRate = QString::fromStdString(state["floorRate"]);
        EXPECT_TRUE(floorRate == "-" || floor.contains(floorRate)) << floor.toStdString();
        EXPECT_EQ(explore->ThetaLabel()->text(), QString::fromStdString(state["theta"]));
        if (state["refusal"].is_null()) {
            EXPECT_FALSE(view.refusal);
        } else {
            ASSERT_TRUE(view.refusal);
            EXPECT_EQ(kExploreFieldNames[static_cast<size_t>(view.refusal->field)],
                      state["refusal"]);
            EXPECT_EQ(explore->RateLabel()->text(), "-");
            continue;
        }
        EXPECT_EQ(explore->ProofTable()->item(kInstructionSetCount, 11)->text(),
                  QString::fromStdString(state["proofTotal"]));
        const std::vector<RateBars::Bar>& bars = explore->CompareBars()->Bars();
        ASSERT_EQ(bars.size(), view.bars.size());
        for (size_t i = 0; i < bars.size(); ++i) {
            EXPECT_EQ(bars[i].rate, view.bars[i].rate) << i;
        }
    }
}

TEST_F(ExploreWindowTest, ScanChartHasItsSeriesTheShadedRegionAndTheta) {
    explore->ThetaSlider()->setValue(30);
    QChart* chart = explore->ScanView()->chart();
    ASSERT_NE(chart, nullptr);
    std::vector<QAreaSeries*> areas;
    std::vector<QLineSeries*> lines;
    for (QAbstractSeries* s : chart->series()) {
        if (auto* area = qobject_cast<QAreaSeries*>(s)) {
            areas.push_back(area);
        } else if (auto* line = qobject_cast<QLineSeries*>(s)) {
            lines.push_back(line);
        }
    }
    // With equal setting weights the singlet breaks the bound from 90° to 180°: the
    // area is shaded there only, from crossing to crossing.
    ASSERT_EQ(areas.size(), 1u);
    const QList<QPointF> upper = areas[0]->upperSeries()->points();
    const QList<QPointF> lower = areas[0]->lowerSeries()->points();
    ASSERT_EQ(upper.size(), lower.size());
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < upper.size(); ++i) {
        EXPECT_EQ(upper[i].x(), lower[i].x());
        if (lower[i].y() < upper[i].y()) {
            first = first < 0 ? i : first;
            last = i;
        }
    }
    ASSERT_GT(first, 0);
    ASSERT_LT(last, upper.size() - 1);
    EXPECT_NEAR(upper[first - 1].x(), 90, 1e-6);
    EXPECT_NEAR(upper[last + 1].x(), 180, 1e-6);
    ASSERT_EQ(lines.size(), 3u);  // the best local line, the quantum curve, the θ mark
    const std::vector<ScanPoint> points = Scan(Experiment{}, 0, 180, 1, 0);
    ASSERT_EQ(lines[1]->count(), static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); i += 30) {
        EXPECT_DOUBLE_EQ(lines[1]->at(static_cast<int>(i)).y(), points[i].quantum);
        EXPECT_DOUBLE_EQ(lines[0]->at(static_cast<int>(i)).y(), points[i].bestLocal);
    }
    EXPECT_EQ(lines[2]->at(0).x(), 30);
    EXPECT_EQ(lines[2]->at(1).x(), 30);
    explore->ThetaSlider()->setValue(150);
    EXPECT_EQ(explore->ScanView()->chart(), chart);  // the mark moves, the curve stays
    EXPECT_EQ(lines[2]->at(0).x(), 150);
    EXPECT_EQ(explore->AngleBox(2)->value(), 300);
}

// The detection model's threshold (under the slider, in its words, on its chart) and
// its best cheat's rate are those of `zavav-cli explore predict --json`, for the
// angles and setting weights shown; the mark and the chart follow them.
TEST_F(ExploreWindowTest, DetectionShowsTheToolsThresholdAndBestCheatRate) {
    struct Case {
        std::array<double, kSettingCount> angles;
        std::array<double, kSettingCount> left;
        std::array<double, kSettingCount> right;
        int step;               // of the slider: η = step / 1000
        const char* threshold;  // as the window writes it
    };
    const Case cases[] = {
        {{0, 120, 240}, {1, 1, 1}, {1, 1, 1}, 800, "5/6"},
        {{0, 120, 240}, {1, 1, 1}, {1, 1, 1}, 900, "5/6"},
        {{0, 50, 100}, {1, 1, 1}, {1, 1, 1}, 700, "0.843"},
        {{0, 37, 151}, {1, 2, 3}, {3, 1, 1}, 900, "0.895"},
    };
    ChooseModel(ExploreModel::kDetection);
    explore->MoreButton()->click();
    const auto list = [](const std::array<double, kSettingCount>& values) {
        return QStringLiteral("%1,%2,%3")
            .arg(values[0])
            .arg(values[1])
            .arg(values[2])
            .toStdString();
    };
    const SliderMarks* mark = explore->ThresholdMark();
    double lastPlace = -1;
    double lastThreshold = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(list(c.angles) + " " + list(c.left) + " " + list(c.right));
        for (int k = 0; k < kSettingCount; ++k) {
            explore->AngleBox(k)->setValue(c.angles[k]);
            for (QDoubleSpinBox* box : explore->findChildren<QDoubleSpinBox*>()) {
                if (box->accessibleName() ==
                    QString::fromUtf8("左の観測方法 %1 の重み").arg(k + 1)) {
                    box->setValue(c.left[k]);
                } else if (box->accessibleName() ==
                           QString::fromUtf8("右の観測方法 %1 の重み").arg(k + 1)) {
                    box->setValue(c.right[k]);
                }
            }
        }
        explore->EfficiencySlider()->setValue(c.step);
        const CliResult tool =
            RunCli({"explore", "predict", "--model", "detection", "--efficiency",
                    QString::number(c.step / 1000.0).toStdString(), "--angles", list(c.angles),
                    "--left-weights", list(c.left), "--right-weights", list(c.right), "--json"});
        ASSERT_EQ(tool.status, 0) << tool.err;
        const nlohmann::json json = nlohmann::json::parse(tool.out);
        const double threshold = json["threshold"];
        const double cheatRate = json["bestCheatRate"];
        const QString thresholdText = QString::fromUtf8(c.threshold);

        EXPECT_EQ(explore->RateLabel()->text(), Fixed(json["unlikeRate"], 6));
        EXPECT_EQ(mark->MarkLabel(), QString::fromUtf8("しきい値 ") + thresholdText);
        EXPECT_EQ(mark->accessibleName(), mark->MarkLabel());
        const QString words = explore->CheatLabel()->text();
        EXPECT_TRUE(words.contains(Fixed(cheatRate))) << words.toStdString();
        EXPECT_TRUE(words.contains(QString::fromUtf8("しきい値 ") + thresholdText));
        EXPECT_EQ(words.contains(QString::fromUtf8("以下なので")),
                  json["fakesQuantumTable"].get<bool>());

        // The mark sits at the threshold's share of the slider's span.
        const double low = mark->Place(explore->EfficiencySlider()->minimum());
        const double high = mark->Place(explore->EfficiencySlider()->maximum());
        const double place = mark->Place(threshold * 1000);
        EXPECT_LT(low, high);
        EXPECT_NEAR(place, low + (threshold * 1000 - 1) / 999 * (high - low), 1);
        // It moves with the threshold.
        EXPECT_EQ(std::abs(place - lastPlace) > 1, std::abs(threshold - lastThreshold) > 1e-3);
        lastPlace = place;
        lastThreshold = threshold;

        // The chart: the curve, the floor with the pairs counted equally, the quantum
        // line, the threshold, the current η and its rate.
        QChart* chart = explore->CheatView()->chart();
        ASSERT_NE(chart, nullptr);
        const QList<QAbstractSeries*> series = chart->series();
        ASSERT_EQ(series.size(), 6);
        auto* curve = qobject_cast<QLineSeries*>(series[0]);
        auto* equal = qobject_cast<QLineSeries*>(series[1]);
        auto* quantum = qobject_cast<QLineSeries*>(series[2]);
        auto* edge = qobject_cast<QLineSeries*>(series[3]);
        auto* point = qobject_cast<QScatterSeries*>(series[5]);
        ASSERT_TRUE(curve && equal && quantum && edge && point);
        EXPECT_TRUE(curve->name().contains(Fixed(cheatRate))) << curve->name().toStdString();
        EXPECT_EQ(edge->name(), QString::fromUtf8("しきい値 ") + thresholdText);
        EXPECT_DOUBLE_EQ(edge->at(0).x(), threshold);
        Experiment e = explore->CurrentExperiment();
        EXPECT_DOUBLE_EQ(quantum->at(0).y(), Predict(e, ExploreModel::kQuantum).unlikeRate);
        EXPECT_DOUBLE_EQ(point->at(0).x(), c.step / 1000.0);
        EXPECT_DOUBLE_EQ(point->at(0).y(), cheatRate);
        const std::vector<CheatCurvePoint> expected = BestCheatCurve(e, 51);
        ASSERT_EQ(curve->count(), static_cast<int>(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_DOUBLE_EQ(curve->at(static_cast<int>(i)).y(), expected[i].bestCheatRate);
        }
        // Every point but η = 0, where nothing is counted.
        ASSERT_EQ(equal->count(), static_cast<int>(expected.size()) - 1);
        for (size_t i = 1; i < expected.size(); ++i) {
            EXPECT_DOUBLE_EQ(equal->at(static_cast<int>(i) - 1).y(),
                             expected[i].equalShareCheatRate);
        }
    }
    // Known points of the default experiment's curve; a change of η moves the mark
    // alone, a change of angle draws the curve again.
    explore->AngleBox(1)->setValue(120);
    explore->AngleBox(2)->setValue(240);
    for (QDoubleSpinBox* box : explore->findChildren<QDoubleSpinBox*>()) {
        if (box->accessibleName().contains(QString::fromUtf8("の観測方法"))) {
            box->setValue(1);
        }
    }
    QChart* chart = explore->CheatView()->chart();
    const auto* curve = qobject_cast<QLineSeries*>(chart->series()[0]);
    for (const auto& [eta, rate] :
         {std::pair{0.6, 3.0 / 13}, {0.8, 13.0 / 27}, {5.0 / 6, 0.5}, {1.0, 5.0 / 9}}) {
        const QList<QPointF> points = curve->points();
        const auto at = std::find_if(points.begin(), points.end(), [&](const QPointF& p) {
            return std::abs(p.x() - eta) < 1e-9;
        });
        ASSERT_NE(at, points.end()) << eta;
        EXPECT_NEAR(at->y(), rate, 1e-9) << eta;
    }
    explore->EfficiencySlider()->setValue(explore->EfficiencySlider()->minimum());
    EXPECT_EQ(explore->CheatView()->chart(), chart);
    EXPECT_DOUBLE_EQ(explore->CurrentExperiment().efficiency, 0.001);
    EXPECT_TRUE(explore->EfficiencyLabel()->text().contains("0.001"));
    explore->AngleBox(1)->setValue(110);
    EXPECT_NE(explore->CheatView()->chart(), chart);
}

// The best local rate is the least over instruction sets that give unlike spins at
// equal settings: each view that names it says so.
TEST_F(ExploreWindowTest, TheBestLocalRateSaysWhatItIsTheLeastOver) {
    const QString condition =
        QString::fromUtf8("条件：同じ観測方法どうしでは必ず異スピンになる指示セット");
    for (QWidget* view :
         {explore->FloorMessage()->parentWidget(), explore->ProofTable()->parentWidget(),
          explore->ScanPage(), explore->CompareBars()->parentWidget()}) {
        bool said = false;
        for (QLabel* label : view->findChildren<QLabel*>()) {
            said = said || label->text() == condition;
        }
        EXPECT_TRUE(said) << view->metaObject()->className();
    }
}

TEST_F(ExploreWindowTest, SimulationShowsItsCountsAndSavesAsTheTool) {
    ChooseModel(ExploreModel::kQuantum);
    explore->TrialsField()->setCurrentIndex(0);  // 1000
    explore->SeedField()->setText("7");
    QTest::mouseClick(explore->RunButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return explore->Simulated().has_value(); }, 30000));
    const SimulationCounts expected =
        Simulate(explore->CurrentExperiment(), ExploreModel::kQuantum, 1000, 7);
    EXPECT_EQ(*explore->Simulated(), expected);
    EXPECT_TRUE(explore->PairTable()->item(0, 1)->text().contains(
        QLocale(QLocale::Japanese).toString(static_cast<qulonglong>(expected.pairTrials[0][1]))));
    EXPECT_TRUE(explore->SimulatedRateLabel()->text().contains("1,000"));

    savePath = Path("simulation.json");
    explore->SaveResult();
    const SimulationReport report{{explore->CurrentExperiment(), ExploreModel::kQuantum,
                                   Predict(explore->CurrentExperiment(), ExploreModel::kQuantum)},
                                  1000,
                                  7,
                                  expected};
    EXPECT_EQ(Read("simulation.json").toStdString(), SimulationJson(report));
    savePath = Path("simulation.csv");
    explore->SaveResult();
    EXPECT_EQ(Read("simulation.csv").toStdString(), SimulationCsv(expected));

    // A change drops the counts: they no longer belong to the figures.
    explore->ThetaSlider()->setValue(60);
    EXPECT_FALSE(explore->Simulated().has_value());
    savePath = Path("prediction.json");
    explore->SaveResult();
    const ExploreSetup setup{explore->CurrentExperiment(), ExploreModel::kQuantum,
                             explore->CurrentPrediction()};
    EXPECT_EQ(Read("prediction.json").toStdString(), PredictionJson(setup));
}

// Each change starts 10^5 trials of the state shown, which land beside the prediction
// without blocking the window; the seed is the seed field's.
TEST_F(ExploreWindowTest, ASimulationFollowsEveryChange) {
    explore->SeedField()->setText("11");
    ChooseModel(ExploreModel::kSignalling);
    explore->ThetaSlider()->setValue(45);
    EXPECT_FALSE(explore->Running());  // the run button stays free
    EXPECT_TRUE(explore->RunButton()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return explore->Simulated().has_value(); }, 30000));
    const SimulationCounts expected =
        Simulate(explore->CurrentExperiment(), ExploreModel::kSignalling, 100000, 11);
    EXPECT_EQ(*explore->Simulated(), expected);
    EXPECT_TRUE(
        explore->SimulatedRateLabel()->text().contains(Fixed(SimulatedUnlikeRate(expected), 6)));
    EXPECT_TRUE(explore->PairTable()->item(2, 0)->text().contains(
        Fixed(Ratio(expected.pairUnlike[2][0], expected.pairTrials[2][0]))));
}

// Threads that cannot start: nothing aborts and the counts are the same; when not
// even the simulation's own thread starts, the window says so and stays usable, and a
// change is simply not followed.
TEST_F(ExploreWindowTest, ThreadsThatCannotStartNeitherAbortNorChangeTheCounts) {
    ChooseModel(ExploreModel::kQuantum);
    explore->TrialsField()->setCurrentIndex(2);  // 10^5: seven blocks
    explore->SeedField()->setText("5");
    explore->SetThreadStarter(FailingAfter(1));  // the simulation's own thread, no helper
    QTest::mouseClick(explore->RunButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return explore->Simulated().has_value(); }, 30000));
    EXPECT_EQ(*explore->Simulated(),
              Simulate(explore->CurrentExperiment(), ExploreModel::kQuantum, 100000, 5));

    explore->SetThreadStarter(FailingAfter(0));
    explore->ThetaSlider()->setValue(30);  // the change that follows cannot start
    EXPECT_FALSE(explore->Simulated().has_value());
    MessageProbe probe;
    probe.Expect();
    QTest::mouseClick(explore->RunButton(), Qt::LeftButton);
    EXPECT_EQ(
        probe.text,
        QString::fromUtf8(
            "シミュレーションを始められませんでした。システムが新しいスレッドを作れません。"));
    EXPECT_FALSE(explore->Running());
    EXPECT_TRUE(explore->RunButton()->isEnabled());
    EXPECT_FALSE(explore->StopButton()->isEnabled());

    explore->SetThreadStarter(nullptr);
    QTest::mouseClick(explore->RunButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return explore->Simulated().has_value(); }, 30000));
    EXPECT_EQ(*explore->Simulated(),
              Simulate(explore->CurrentExperiment(), ExploreModel::kQuantum, 100000, 5));
}

TEST_F(ExploreWindowTest, ChartsSaveAsPngAndSvgAndBadNamesAreRefused) {
    explore->resize(1240, 800);
    for (int tab = 0; tab < explore->Tabs()->count(); ++tab) {
        explore->Tabs()->setCurrentIndex(tab);
        const QString png = QString("tab%1.png").arg(tab);
        savePath = Path(png);
        explore->SaveChart();
        QImage image;
        ASSERT_TRUE(image.load(Path(png))) << tab;
        EXPECT_EQ(image.size(), explore->Tabs()->currentWidget()->size()) << tab;
        const QString svg = QString("tab%1.svg").arg(tab);
        savePath = Path(svg);
        explore->SaveChart();
        EXPECT_TRUE(Read(svg).contains("<svg")) << tab;
    }
    explore->Tabs()->setCurrentWidget(explore->ScanPage());
    savePath = Path("scan.json");
    explore->SaveResult();
    EXPECT_TRUE(Read("scan.json").contains("\"points\""));

    MessageProbe probe;
    probe.Expect();
    savePath = Path("chart.bmp");
    explore->SaveChart();
    EXPECT_TRUE(probe.text.contains(".png")) << probe.text.toStdString();
    EXPECT_FALSE(QFile::exists(Path("chart.bmp")));
    // A folder that does not exist: nothing written, the reason shown.
    probe.Expect();
    savePath = Path("missing/result.json");
    explore->SaveResult();
    EXPECT_TRUE(probe.text.contains("result.json")) << probe.text.toStdString();
}

TEST_F(ExploreWindowTest, StopEndsALongSimulationAndEscapeClosesTheWindowOnly) {
    ChooseModel(ExploreModel::kSets);
    explore->TrialsField()->setCurrentIndex(explore->TrialsField()->count() - 1);  // 10^9
    QTest::mouseClick(explore->RunButton(), Qt::LeftButton);
    EXPECT_TRUE(explore->Running());
    EXPECT_TRUE(explore->StopButton()->isEnabled());
    QTest::mouseClick(explore->StopButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !explore->Running(); }, 5000));
    EXPECT_FALSE(explore->Simulated().has_value());
    EXPECT_TRUE(explore->RunButton()->isEnabled());

    QTest::mouseClick(explore->RunButton(), Qt::LeftButton);
    explore->activateWindow();
    QTest::keyClick(explore, Qt::Key_Escape);
    EXPECT_FALSE(explore->isVisible());
    EXPECT_FALSE(explore->Running());
    EXPECT_TRUE(window()->isVisible());
}

// Tab and Shift+Tab go round every control of each model, a table one stop, and come
// back: from the model through its own controls and the angles to the tabs, the table
// shown, the simulation and the exports.
TEST_F(ExploreWindowTest, TabGoesRoundEveryControlOfEachModelAndLeavesTheTables) {
    explore->MoreButton()->click();  // the setting weights too
    for (const ExploreModel model : {ExploreModel::kSets, ExploreModel::kQuantum,
                                     ExploreModel::kDialog, ExploreModel::kDetection}) {
        SCOPED_TRACE(std::string(ExploreModelName(model)));
        ChooseModel(model);
        explore->Tabs()->setCurrentIndex(0);  // the pair table
        // Round by Tab, back the same way by Shift+Tab, nothing left out.
        const TabWalk walk = WalkTabs(explore);
        ASSERT_TRUE(walk.failure.empty()) << walk.failure;

        // In reading order from the model chosen: the round turned to start there.
        QList<QWidget*> round(walk.stops.begin(), walk.stops.end());
        const qsizetype model0 =
            round.indexOf(explore->findChild<QButtonGroup*>()->checkedButton());
        ASSERT_GE(model0, 0);
        std::rotate(round.begin(), round.begin() + model0, round.end());
        const auto at = [&](QWidget* widget) { return round.indexOf(widget); };
        QWidget* tabBar = explore->Tabs()->focusProxy() != nullptr ? explore->Tabs()->focusProxy()
                                                                   : explore->Tabs();
        QList<QWidget*> order;
        if (model == ExploreModel::kSets) {
            order << explore->SetSlider(0) << explore->SetBox(0) << explore->SetSlider(7);
        }
        if (model == ExploreModel::kDetection) {
            order << explore->EfficiencySlider();
        }
        if (model != ExploreModel::kDialog) {
            // Row by row: each setting's angle, then its weights.
            order << explore->ThetaSlider() << explore->MoreButton() << explore->AngleBox(0)
                  << explore->LeftWeightBox(0) << explore->AngleBox(2);
        }
        order << tabBar << explore->PairTable() << explore->TrialsField() << explore->SeedField()
              << explore->RunButton();
        qsizetype last = 0;
        for (QWidget* widget : order) {
            EXPECT_GT(at(widget), last) << tab_walk::Named(widget);
            last = at(widget);
        }
        // Only what the model reads is there.
        EXPECT_EQ(at(explore->SetSlider(0)) >= 0, model == ExploreModel::kSets);
        EXPECT_EQ(at(explore->EfficiencySlider()) >= 0, model == ExploreModel::kDetection);
        EXPECT_EQ(at(explore->AngleBox(0)) >= 0, model != ExploreModel::kDialog);
    }
}

// The arrows move within a table; Tab leaves it for the next control.
TEST_F(ExploreWindowTest, ArrowsMoveWithinATableAndTabLeavesIt) {
    QTableWidget* table = explore->PairTable();
    QApplication::setActiveWindow(explore);
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == explore; }));
    table->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), table);
    table->setCurrentCell(0, 0);
    QTest::keyClick(table, Qt::Key_Right);
    QTest::keyClick(table, Qt::Key_Down);
    EXPECT_EQ(table->currentRow(), 1);
    EXPECT_EQ(table->currentColumn(), 1);
    EXPECT_EQ(QApplication::focusWidget(), table);
    QTest::keyClick(table, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), explore->TrialsField());
}

TEST_F(ExploreWindowTest, EveryInputHasAnAccessibleNameAndTheMoreToggleShowsWeights) {
    for (QWidget* w : explore->findChildren<QWidget*>()) {
        if (qobject_cast<QSlider*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w)) {
            if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
                qobject_cast<QComboBox*>(w->parentWidget())) {
                continue;  // the line edit inside a spin box or combo box
            }
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className();
        }
    }
    EXPECT_FALSE(explore->RateLabel()->accessibleName().isEmpty());
    QDoubleSpinBox* leftWeight = nullptr;
    for (QDoubleSpinBox* box : explore->findChildren<QDoubleSpinBox*>()) {
        leftWeight =
            box->accessibleName() == QString::fromUtf8("左の観測方法 1 の重み") ? box : leftWeight;
    }
    ASSERT_NE(leftWeight, nullptr);
    EXPECT_FALSE(leftWeight->isVisible());
    explore->MoreButton()->click();
    EXPECT_TRUE(leftWeight->isVisible());
    leftWeight->setValue(0);
    EXPECT_EQ(explore->CurrentExperiment().leftWeights[0], 0);
    EXPECT_EQ(explore->RateLabel()->text(),
              Fixed(Predict(explore->CurrentExperiment(), ExploreModel::kSets).unlikeRate, 6));
}

// Each figure that changes reaches a screen reader with its number; the η slider says
// η, the weights' toggle says whether they are out. (The offscreen platform has no
// reader to announce changes to: the names are what a reader would be told.)
TEST_F(ExploreWindowTest, FiguresReachAScreenReaderWithTheirNumbers) {
    const auto name = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };

    explore->SetWeights({50, 50, 50, 50, 50, 50, 50, 50});
    struct Figure {
        QLabel* label;
        QString number;
    };
    for (const Figure& figure :
         {Figure{explore->RateLabel(), "0.666667"}, Figure{explore->FloorMessage(), "0.5556"},
          Figure{explore->SetRateLabel(0), "1.0000"}}) {
        SCOPED_TRACE(figure.label->text().toStdString());
        EXPECT_TRUE(name(figure.label).contains(figure.number)) << name(figure.label).toStdString();
        EXPECT_TRUE(name(figure.label).contains(figure.label->text()));
    }
    EXPECT_TRUE(name(explore->RateLabel()).startsWith(QString::fromUtf8("あなたの異スピンの割合")));
    EXPECT_TRUE(name(explore->SetRateLabel(0)).contains(QString::fromUtf8("セット 1")));

    // The simulation's line, once the run that follows the change has landed.
    explore->SeedField()->setText("3");
    explore->ThetaSlider()->setValue(100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return explore->Simulated().has_value(); }, 30000));
    EXPECT_TRUE(name(explore->SimulatedRateLabel())
                    .contains(Fixed(SimulatedUnlikeRate(*explore->Simulated()), 6)));
    EXPECT_TRUE(name(explore->ThetaLabel()).contains("100"));

    // The detection model's η: its line, and the slider's value as η itself.
    ChooseModel(ExploreModel::kDetection);
    explore->EfficiencySlider()->setValue(889);
    EXPECT_TRUE(name(explore->EfficiencyLabel()).contains("0.889"));
    EXPECT_TRUE(name(explore->CheatLabel()).contains(QString::fromUtf8("しきい値")));
    QAccessibleInterface* eta = QAccessible::queryAccessibleInterface(explore->EfficiencySlider());
    ASSERT_NE(eta->valueInterface(), nullptr);
    EXPECT_DOUBLE_EQ(eta->valueInterface()->currentValue().toDouble(), 0.889);
    EXPECT_DOUBLE_EQ(eta->valueInterface()->maximumValue().toDouble(), 1);
    EXPECT_EQ(eta->text(QAccessible::Value), QString::fromUtf8("η = 0.889"));
    eta->valueInterface()->setCurrentValue(0.5);
    EXPECT_DOUBLE_EQ(explore->CurrentExperiment().efficiency, 0.5);

    // "More" is a button that opens the setting weights.
    QAccessibleInterface* more = QAccessible::queryAccessibleInterface(explore->MoreButton());
    EXPECT_EQ(more->role(), QAccessible::Button);
    EXPECT_EQ(more->text(QAccessible::Name), QString::fromUtf8("詳細 >>"));
    EXPECT_TRUE(more->state().expandable);
    EXPECT_FALSE(more->state().expanded);
    ASSERT_NE(more->actionInterface(), nullptr);
    QWidget* angles = explore->AngleBox(0)->parentWidget();
    EXPECT_FALSE(explore->LeftWeightBox(0)->isVisible());
    EXPECT_EQ(name(angles), QString::fromUtf8("観測方法の角度"));
    more->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(more->state().expanded);
    // The weights join the angles' rows, and the panel's name says it holds them.
    EXPECT_TRUE(explore->LeftWeightBox(0)->isVisible());
    EXPECT_EQ(name(angles), QString::fromUtf8("観測方法の角度と重み"));

    // Every panel has a name of its own.
    QStringList panels;
    for (int i = 0; i < explore->Tabs()->count(); ++i) {
        panels << name(explore->Tabs()->widget(i));
    }
    panels.removeDuplicates();
    EXPECT_EQ(panels.size(), explore->Tabs()->count());
    EXPECT_FALSE(panels.contains(QString()));

    // The proof's one-letter cells say the word.
    QAccessibleInterface* proof = QAccessible::queryAccessibleInterface(explore->ProofTable());
    ASSERT_NE(proof->tableInterface(), nullptr);
    const QString cell = proof->tableInterface()->cellAt(0, 0)->text(QAccessible::Name);
    EXPECT_EQ(cell, QString::fromUtf8(explore->ProofTable()->item(0, 0)->text() == "異"
                                          ? "異スピンになる"
                                          : "同スピンになる"));
}

// Every mnemonic of a page is its own, with the sheet tabs and the row under the pages,
// in both languages (a hidden page's do not act), and the English ones sit on a letter
// of their words: "&Proof", not "Proof (&V)".
TEST(ExploreWindowWords, MnemonicsAreUniqueAndEnglishOnesSitOnTheWords) {
    for (const UiLanguage language : {UiLanguage::kJapanese, UiLanguage::kEnglish}) {
        SelectUiLanguage(language);
        ExploreWindow window(nullptr, QApplication::font());
        window.MoreButton()->click();
        QWidget* evidence = window.Evidence();
        QWidget* columns = window.findChild<QScrollArea*>();
        // Each page's words and those of what stands under both.
        QStringList explorerTexts;
        QStringList evidenceTexts;
        const auto add = [&](QWidget* widget, const QString& text) {
            const bool onEvidence = evidence->isAncestorOf(widget);
            const bool onExplorer = columns->isAncestorOf(widget);
            if (!onEvidence) {
                explorerTexts << text;
            }
            if (!onExplorer) {
                evidenceTexts << text;
            }
        };
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            add(button, button->text());
        }
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (label->buddy() != nullptr) {
                add(label, label->text());
            }
        }
        for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(tabs, tabs->tabText(i));
            }
        }
        for (int i = 0; i < window.PageBar()->count(); ++i) {
            add(window.PageBar(), window.PageBar()->tabText(i));
        }
        for (const QStringList& texts : {explorerTexts, evidenceTexts}) {
            std::map<QString, QString> keys;
            for (const QString& text : texts) {
                const QKeySequence key = QKeySequence::mnemonic(text);
                if (key.isEmpty()) {
                    continue;
                }
                const QString letter = key.toString();
                EXPECT_TRUE(keys.emplace(letter, text).second || keys[letter] == text)
                    << text.toStdString() << " and " << keys[letter].toStdString() << ": "
                    << letter.toStdString();
                if (language == UiLanguage::kEnglish) {
                    EXPECT_FALSE(text.contains("(&")) << text.toStdString();
                    EXPECT_FALSE(text.contains(QString::fromUtf8("実測")));
                }
            }
            EXPECT_GT(keys.size(), 8u);
            const auto close = std::find_if(texts.begin(), texts.end(), [&](const QString& text) {
                return text == QString::fromUtf8(language == UiLanguage::kEnglish ? "&Close"
                                                                                  : "閉じる(&C)");
            });
            EXPECT_NE(close, texts.end());
        }
    }
    SelectUiLanguage(UiLanguage::kJapanese);
}

// A side's setting weights all 0 are refused where the model reads them and kept
// under the main window's model, which reads none: switching to it shows that
// model's figures and an empty angle scan, not an error.
TEST_F(ExploreWindowTest, WeightsAModelRefusesLeaveTheMainWindowsModelWithoutAScan) {
    ChooseModel(ExploreModel::kQuantum);
    explore->MoreButton()->click();
    for (int k = 0; k < kSettingCount; ++k) {
        explore->LeftWeightBox(k)->setValue(0);
    }
    ChooseModel(ExploreModel::kDialog);
    EXPECT_TRUE(std::isfinite(explore->CurrentView().prediction.unlikeRate));
    for (QAbstractSeries* s : explore->ScanView()->chart()->series()) {
        auto* line = qobject_cast<QXYSeries*>(s);
        if (line != nullptr && !s->name().startsWith(QStringLiteral("θ"))) {
            EXPECT_TRUE(line->points().isEmpty()) << s->name().toStdString();
        }
    }
}

// The real experiments' page, shown as its sheet tab shows it.
class EvidencePageTest : public ExploreWindowTest {
  protected:
    void SetUp() override {
        ExploreWindowTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        explore->PageBar()->setCurrentIndex(1);
        evidence = explore->Evidence();
        ASSERT_TRUE(evidence->isVisible());
    }

    void ChooseChshModel(ExploreModel model) {
        for (QRadioButton* radio : evidence->findChildren<QRadioButton*>()) {
            if (radio->text() == ModelRadioText(model)) {
                QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
                return;
            }
        }
        FAIL() << "no radio button for " << ExploreModelName(model);
    }

    EvidencePage* evidence = nullptr;
};

// Delft's table as the guide works it out line by line: each pair's counts, spins alike
// and unlike, E with its sign, the games won, and the totals.
TEST_F(EvidencePageTest, TheCountsTableIsWorkedOutLineByLine) {
    EXPECT_EQ(explore->CurrentPage(), ExploreWindow::Page::kEvidence);
    EXPECT_FALSE(explore->findChild<QScrollArea*>()->isVisible());
    const struct {
        int row;
        int column;
        const char* text;
    } cells[] = {
        {0, 0, "23"},     {0, 4, "53"}, {0, 5, "46"},    {0, 6, "7"},
        {0, 7, "0.736"},  {0, 8, "46"}, {1, 7, "0.595"}, {1, 8, "63"},
        {2, 7, "0.484"},  {3, 1, "20"}, {3, 5, "10"},    {3, 6, "41"},
        {3, 7, "−0.608"}, {3, 8, "41"}, {4, 4, "245"},   {4, 8, "196"},
    };
    QTableWidget* table = evidence->CountsTable();
    for (const auto& c : cells) {
        ASSERT_NE(table->item(c.row, c.column), nullptr) << c.row << "," << c.column;
        EXPECT_EQ(table->item(c.row, c.column)->text(), QString::fromUtf8(c.text))
            << c.row << "," << c.column;
    }
    EXPECT_EQ(evidence->SLabel()->accessibleName(), QString::fromUtf8("S = 2.42 ± 0.20"));
    EXPECT_TRUE(evidence->SLabel()->text().contains(QString::fromUtf8("0.484 − (−0.608)")));
    EXPECT_TRUE(evidence->WinsLabel()->text().contains("196 / 245 (80.0 %)"));
    // The tail worked out here beside the paper's own figure.
    const QString tail = evidence->TailLabel()->accessibleName();
    EXPECT_TRUE(tail.contains(QString::fromUtf8("P ≤ 0.0391"))) << tail.toStdString();
    EXPECT_TRUE(tail.contains(QString::fromUtf8("P ≤ 0.039）"))) << tail.toStdString();
    // The other tests' figures: Munich's S and P, Vienna's P with its kind.
    EXPECT_TRUE(evidence->OthersLabel(0)->text().contains(QString::fromUtf8("S = 2.221 ± 0.033")));
    EXPECT_TRUE(evidence->OthersLabel(0)->text().contains(QString::fromUtf8("2.57 × 10⁻⁹ 未満")));
    EXPECT_TRUE(evidence->OthersLabel(1)->text().contains(QString::fromUtf8("3.74 × 10⁻³¹")));
}

// Each model and the angles give the engine's view: S, the gauge and the win rate.
TEST_F(EvidencePageTest, TheTwoSettingExperimentShowsTheEnginesView) {
    const struct {
        ExploreModel model;
        std::array<double, 4> angles;
        const char* s;
        ChshStanding standing;
    } cases[] = {
        {ExploreModel::kQuantum, {0, 90, 225, 135}, "S = 2.828", ChshStanding::kBeyondLocal},
        {ExploreModel::kSets, {0, 90, 225, 135}, "S = 2.000", ChshStanding::kAtLocal},
        {ExploreModel::kSignalling, {0, 90, 225, 135}, "S = 2.828", ChshStanding::kBeyondLocal},
        {ExploreModel::kSourceAware, {0, 60, 210, 150}, "S = 2.598", ChshStanding::kBeyondLocal},
        {ExploreModel::kQuantum, {0, 0, 180, 180}, "S = 2.000", ChshStanding::kAtLocal},
        {ExploreModel::kQuantum, {0, 90, 225, 225}, "S = 1.414", ChshStanding::kWithinLocal},
        {ExploreModel::kQuantum, {0, 90, 90, 0}, "S = −2.000", ChshStanding::kAtLocal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ExploreModelName(c.model)) + " " + c.s);
        ChooseChshModel(c.model);
        ChshExperiment experiment;
        for (int i = 0; i < 4; ++i) {
            evidence->AngleBox(i)->setValue(c.angles[i]);
            experiment.angles[i] = c.angles[i];
        }
        const ChshView view = MakeChshView(experiment, c.model);
        EXPECT_EQ(evidence->CurrentModel(), c.model);
        EXPECT_EQ(evidence->ChshSLabel()->text(), QString::fromUtf8(c.s));
        EXPECT_EQ(view.standing, c.standing);
        EXPECT_DOUBLE_EQ(evidence->Gauge()->Value(), view.gauge);
        EXPECT_TRUE(evidence->Gauge()->accessibleName().contains(Fixed(view.gauge, 3)));
        EXPECT_TRUE(evidence->WinRateLabel()->text().contains(Fixed(view.prediction.winRate, 3)));
        EXPECT_EQ(
            evidence->CorrelationTable()->item(1, 1)->text().mid(4),
            Fixed(std::abs(view.prediction.correlations[1][1]), 3)
                .prepend(view.prediction.correlations[1][1] < 0 ? QString::fromUtf8("−") : ""));
        EXPECT_EQ(evidence->EfficiencySlider()->isVisible(), c.model == ExploreModel::kDetection);
    }
    // The detection model reads η: below the threshold a local cheat gives the singlet's S.
    ChooseChshModel(ExploreModel::kDetection);
    for (int i = 0; i < 4; ++i) {
        evidence->AngleBox(i)->setValue(ChshExperiment().angles[i]);
    }
    ASSERT_TRUE(evidence->EfficiencySlider()->isVisible());
    evidence->EfficiencySlider()->setValue(800);
    ChshExperiment experiment;
    experiment.efficiency = 0.8;
    const ChshView view = MakeChshView(experiment, ExploreModel::kDetection);
    EXPECT_TRUE(view.prediction.fakesQuantumTable);
    EXPECT_EQ(evidence->ChshSLabel()->text(), QString::fromUtf8("S = 2.828"));
    EXPECT_EQ(evidence->CurrentView().prediction.counted, view.prediction.counted);
    // The model is local: both lines say when the local bounds hold, as every surface does.
    const QString condition = QString::fromUtf8("検出器が必ず反応するとき");
    EXPECT_TRUE(evidence->StandingLabel()->text().contains(condition))
        << evidence->StandingLabel()->text().toStdString();
    EXPECT_TRUE(evidence->WinRateLabel()->text().contains(condition));
}

// The binomial chart follows the trials chosen: the experiment's win rate marked at n,
// the tail from there shaded and written.
TEST_F(EvidencePageTest, LuckChartMarksTheWinRateAtEachNumberOfTrials) {
    const struct {
        uint64_t trials;
        uint64_t mark;
    } cases[] = {{245, 196}, {1000, 800}, {10000, 8000}};
    QComboBox* trials = evidence->LuckTrialsField();
    ASSERT_EQ(trials->count(), 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trials);
        trials->setCurrentIndex(trials->findData(QVariant::fromValue<qulonglong>(c.trials)));
        const LuckChart expected = MakeLuckChart(evidence->Table(), c.trials);
        EXPECT_EQ(evidence->Luck().trials, c.trials);
        EXPECT_EQ(evidence->Luck().mark, c.mark);
        EXPECT_TRUE(evidence->LuckTailLabel()->text().contains(
            QString::fromStdString(ChanceText(expected.tail))))
            << evidence->LuckTailLabel()->text().toStdString();
        EXPECT_TRUE(evidence->WinsView()->accessibleDescription().contains(
            QString::fromStdString(ChanceText(expected.tail))));
        // The tail shaded: a series of its own, beside the body and the mark.
        EXPECT_EQ(evidence->WinsView()->chart()->series().size(), 3);
    }
    EXPECT_EQ(QString::fromStdString(ChanceText(MakeLuckChart(evidence->Table(), 245).tail)),
              QString("0.0391"));
}

// The runs of luck go on a thread of their own with the seed given; the share at or
// above the experiment's S is written, and Stop leaves nothing.
TEST_F(EvidencePageTest, LuckRunsShowTheirShareAndStopLeavesNothing) {
    evidence->LuckSeedField()->setText("7");
    const TabWalk before = WalkTabs(explore);
    ASSERT_TRUE(before.failure.empty()) << before.failure;
    EXPECT_NE(std::find(before.stops.begin(), before.stops.end(), evidence->CountsTable()),
              before.stops.end());

    QTest::mouseClick(evidence->RunButton(), Qt::LeftButton);
    ASSERT_TRUE(evidence->LuckRunning());
    EXPECT_TRUE(evidence->StopButton()->isEnabled());
    QTest::mouseClick(evidence->StopButton(), Qt::LeftButton);
    EXPECT_FALSE(evidence->LuckRunning());
    EXPECT_FALSE(evidence->LuckRuns().has_value());
    EXPECT_TRUE(evidence->RunButton()->isEnabled());

    QTest::mouseClick(evidence->RunButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !evidence->LuckRunning(); }, 120000));
    ASSERT_TRUE(evidence->LuckRuns().has_value());
    const ChshLuck& luck = *evidence->LuckRuns();
    const ChshLuckRequest request = MakeLuckRequest(evidence->Table(), 245, kDesktopLuckBudget, 7);
    EXPECT_EQ(luck.seed, 7u);
    EXPECT_EQ(luck.runs, request.runs);
    EXPECT_EQ(luck.trialsPerRun, 245u);
    uint64_t binned = luck.undefined;
    for (const uint64_t bin : luck.bins) {
        binned += bin;
    }
    EXPECT_EQ(binned, luck.runs);
    const LuckHistogramView view = MakeLuckHistogram(luck, evidence->Table().s);
    const QString share = evidence->ShareLabel()->accessibleName();
    EXPECT_TRUE(share.contains(
        QLocale(QLocale::Japanese).toString(static_cast<qulonglong>(view.atLeastMark))))
        << share.toStdString();
    EXPECT_TRUE(share.contains(QString::fromStdString(ChanceText(view.shareAtLeastMark))))
        << share.toStdString();
    EXPECT_TRUE(evidence->SView()->accessibleDescription().contains(
        QString::fromStdString(ChanceText(view.shareAtLeastMark))));

    // Keyboard alone still goes round with the histogram shown.
    const TabWalk after = WalkTabs(explore);
    EXPECT_TRUE(after.failure.empty()) << after.failure;
    EXPECT_EQ(after.stops.size(), before.stops.size());

    // A new choice of trials clears the runs of the old one, and so does the other model,
    // whose runs the next press starts.
    evidence->LuckTrialsField()->setCurrentIndex(1);
    EXPECT_FALSE(evidence->LuckRuns().has_value());
    evidence->LuckModelField()->setCurrentIndex(1);
    EXPECT_TRUE(evidence->ShareLabel()->text().contains(QString::fromUtf8("記憶のあるモデル")));
    EXPECT_TRUE(evidence->SView()->accessibleDescription().contains(QString::fromUtf8("まだ")));
}

// A thread that cannot start leaves the page as it was, with a line that says so.
// A seed the tool's --seed would refuse is refused in its words, in either language, by
// the simulation's box and by luck's, and nothing runs.
TEST_F(EvidencePageTest, SeedsTheToolRefusesAreRefusedInItsWords) {
    for (const UiLanguage language : {UiLanguage::kJapanese, UiLanguage::kEnglish}) {
        SelectUiLanguage(language);
        const std::string name = language == UiLanguage::kJapanese ? "シード: " : "Seed: ";
        for (const SeedRefusal& c : SeedRefusals("explorer")) {
            const std::string words =
                name + (language == UiLanguage::kJapanese ? c.japanese : c.english);
            evidence->LuckSeedField()->setText(QString::fromStdString(c.text));
            QTest::mouseClick(evidence->RunButton(), Qt::LeftButton);
            EXPECT_EQ(evidence->ShareLabel()->text().toStdString(), words);
            EXPECT_FALSE(evidence->LuckRunning()) << c.text;

            explore->SeedField()->setText(QString::fromStdString(c.text));
            MessageProbe probe;
            probe.Expect();
            explore->RunButton()->click();  // the explorer's page is behind the evidence
            EXPECT_EQ(probe.text.toStdString(), words);
            EXPECT_FALSE(explore->Running()) << c.text;
        }
    }
    SelectUiLanguage(UiLanguage::kJapanese);
}

TEST_F(EvidencePageTest, LuckRunsWithoutAThreadSaySo) {
    explore->SetThreadStarter(FailingAfter(0));
    QTest::mouseClick(evidence->RunButton(), Qt::LeftButton);
    EXPECT_FALSE(evidence->LuckRunning());
    EXPECT_TRUE(evidence->RunButton()->isEnabled());
    EXPECT_TRUE(evidence->ShareLabel()->text().contains(QString::fromUtf8("スレッド")));
}

// The sheet tabs switch the pages and the exports with them; Enter runs the page's own
// simulation.
TEST_F(EvidencePageTest, SheetTabsSwitchThePagesAndTheExports) {
    QList<QPushButton*> saves;
    for (QPushButton* button : explore->findChildren<QPushButton*>()) {
        if (button->text().contains(QString::fromUtf8("保存"))) {
            saves << button;
        }
    }
    ASSERT_EQ(saves.size(), 2);
    for (QPushButton* save : saves) {
        EXPECT_FALSE(save->isVisible());
    }
    explore->PageBar()->setCurrentIndex(0);
    EXPECT_FALSE(evidence->isVisible());
    for (QPushButton* save : saves) {
        EXPECT_TRUE(save->isVisible());
    }
    explore->ShowPage(ExploreWindow::Page::kEvidence);
    EXPECT_EQ(explore->PageBar()->currentIndex(), 1);
    evidence->LuckSeedField()->setFocus();
    QTest::keyClick(evidence->LuckSeedField(), Qt::Key_Return);
    EXPECT_TRUE(evidence->LuckRunning());
    explore->close();
    EXPECT_FALSE(evidence->LuckRunning());
}

}  // namespace
}  // namespace zavav
