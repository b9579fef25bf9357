#include <QChartView>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QProgressBar>
#include <QRadioButton>
#include <QXmlStreamReader>
#include <sstream>

#include "charts/convergence.h"
#include "lab/batch_json.h"
#include "lab/summary_rows.h"
#include "platform/translation.h"
#include "platform/win_app.h"
#include "tests/lab_reference.h"
#include "tests/stats_window_fixture.h"

namespace zavav {
namespace {

// Waits end when their condition holds: these bounds only stop a test that would
// otherwise wait for ever. (Qt's QTRY_ macros report to QTest, not to these GoogleTest
// cases, so a wait that timed out in one of them passed silently: QTest::qWaitFor
// answers instead.)
constexpr int kTickWait = 5000;  // the main dialog's 100 ms timer, on a loaded machine
constexpr int k1000Runs = 1;
constexpr int k100Runs = 0;
constexpr int kLongBatch = 5;  // 10^7 runs: seconds even at full speed

// The window's runner when threads cannot start: nothing aborts, the result is the
// same, and the window can tell how many threads ran.
TEST(BatchRunnerThreads, ThreadsThatCannotStartNeitherAbortNorChangeTheResult) {
    BatchRequest request;
    request.seedFrom = 3;
    request.runs = 5000;  // five pieces of work
    request.threads = 4;
    request.startThread = FailingAfter(2);  // the runner's own thread and one helper
    BatchRunner runner;
    ASSERT_TRUE(runner.Start(request, true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return runner.Finished(); }, 60000));
    const std::optional<BatchRecord> done = runner.Take();
    ASSERT_TRUE(done.has_value());
    EXPECT_EQ(done->result, WholeBatch(3, 5000, {Model::kHidden, Sets::kExcluded}));
    EXPECT_EQ(done->unlikeCounts.size(), 5000u);
    EXPECT_EQ(runner.ThreadsUsed().planned, 4);
    EXPECT_EQ(runner.ThreadsUsed().ran, 2);

    // Not even the runner's own thread: nothing runs, and the runner stays usable.
    request.startThread = FailingAfter(0);
    EXPECT_FALSE(runner.Start(request, false));
    EXPECT_FALSE(runner.Busy());
    EXPECT_FALSE(runner.Take().has_value());
    request.startThread = nullptr;
    ASSERT_TRUE(runner.Start(request, false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return runner.Finished(); }, 60000));
    EXPECT_TRUE(runner.Take().has_value());
}

TEST_F(StatsWindowTest, MenuItemOpensTheOneWindowAndRaisesItPresetFromTheDialog) {
    EXPECT_TRUE(stats->isVisible());
    EXPECT_TRUE(stats->isWindow());
    EXPECT_EQ(stats->windowTitle(), QString::fromUtf8("統計"));
    EXPECT_FALSE(stats->windowIcon().isNull());
    EXPECT_TRUE(Option("modelHidden")->isChecked());  // as the dialog
    // The seed starts at the calendar time in seconds.
    EXPECT_NEAR(stats->SeedField()->text().toDouble(), CalendarSeconds(), 5);
    EXPECT_EQ(stats->RunsField()->currentText(), "10,000");

    stats->close();
    Click(IDC_MODEL_QUANTUM);
    Click(IDC_SETS_ALL);
    Open();
    EXPECT_EQ(stats, tools.Statistics());
    int windows = 0;  // StatsWindow has no meta-object of its own: count by title
    for (QWidget* w : window()->findChildren<QWidget*>()) {
        windows += w->isWindow() && w->windowTitle() == QString::fromUtf8("統計");
    }
    EXPECT_EQ(windows, 1);
    EXPECT_TRUE(stats->isVisible());
    QStringList checked;
    for (QRadioButton* radio : stats->findChildren<QRadioButton*>()) {
        if (radio->isChecked()) {
            checked << radio->text();
        }
    }
    EXPECT_EQ(checked, QStringList({"使用しない", "１と５を使用する"}));
    EXPECT_TRUE(window()->isVisible());
}

TEST_F(StatsWindowTest, BatchGivesTheEnginesNumbersAndTheChartsHoldThem) {
    Choose(4294967000u, k1000Runs);  // wraps past the last seed
    RunToEnd();
    const BatchResult expected = WholeBatch(4294967000u, 1000, {Model::kHidden, Sets::kExcluded});
    ASSERT_NE(stats->Kept(Model::kHidden), nullptr);
    EXPECT_EQ(stats->Kept(Model::kHidden)->result, expected);

    // Histogram: one bar per unlike count, in percent of the runs.
    const std::vector<QAreaSeries*> bars = Bars(stats->Histogram());
    ASSERT_EQ(bars.size(), 1u);
    uint64_t shown = 0;
    const QList<QPointF> outline = bars[0]->upperSeries()->points();
    for (qsizetype i = 0; i < outline.size(); i += 2) {
        const int count = static_cast<int>(std::lround(outline[i].x() * 1000 + 0.5));
        const double runs = outline[i].y() * 1000 / 100;
        EXPECT_NEAR(runs, expected.unlikeHistogram[count], 1e-9) << count;
        shown += std::llround(runs);
    }
    EXPECT_EQ(shown, 1000u);

    // Convergence: the mean line ends at the batch's mean; the band holds it.
    std::vector<QLineSeries*> lines;
    for (QAbstractSeries* s : stats->Convergence()->series()) {
        if (auto* line = qobject_cast<QLineSeries*>(s); line && line->count() > 2) {
            lines.push_back(line);
        }
    }
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<ConvergencePoint> points =
        ConvergencePoints(stats->Kept(Model::kHidden)->unlikeCounts);
    ASSERT_EQ(lines[0]->count(), static_cast<qsizetype>(points.size()));
    EXPECT_EQ(lines[0]->at(lines[0]->count() - 1), QPointF(1000, SummarizeRates(expected).mean));
    EXPECT_EQ(lines[0]->at(0).y(), stats->Kept(Model::kHidden)->unlikeCounts[0] / 1000.0);
    EXPECT_TRUE(qobject_cast<QLogValueAxis*>(stats->Convergence()->axes(Qt::Horizontal)[0]));

    // The numbers are the lab's summary, word for word as the tool prints it.
    QStringList texts;
    for (QLabel* label : stats->findChildren<QLabel*>()) {
        texts << label->text();
    }
    for (const SummaryRow& row : SummaryRows(expected, InterfaceLanguage())) {
        EXPECT_TRUE(texts.contains(QString::fromStdString(row.label))) << row.label;
        EXPECT_TRUE(texts.contains(QString::fromStdString(row.value))) << row.value;
    }
}

TEST_F(StatsWindowTest, BothModelsOverlaidInTheirOwnColours) {
    Choose(7, k1000Runs);
    RunToEnd();
    Option("modelQuantum")->click();
    RunToEnd();
    ASSERT_NE(stats->Kept(Model::kHidden), nullptr);
    ASSERT_NE(stats->Kept(Model::kQuantum), nullptr);
    EXPECT_EQ(stats->Latest(), stats->Kept(Model::kQuantum));
    const std::vector<QAreaSeries*> bars = Bars(stats->Histogram());
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_NE(bars[0]->pen().color(), bars[1]->pen().color());
    EXPECT_TRUE(bars[0]->name().startsWith(QString::fromUtf8("隠れた変数あり")));
    EXPECT_TRUE(bars[1]->name().startsWith(QString::fromUtf8("隠れた変数なし")));
    EXPECT_TRUE(stats->Histogram()->legend()->isVisible());
    // The reference lines stand at 1/2, 5/9 and 2/3.
    QStringList references;
    for (QAbstractSeries* s : stats->Histogram()->series()) {
        if (auto* line = qobject_cast<QLineSeries*>(s); line && line->count() == 2) {
            EXPECT_EQ(line->at(0).x(), line->at(1).x());
            references << line->name();
        }
    }
    EXPECT_EQ(references, QStringList({"1/2", "5/9", "2/3"}));
}

TEST_F(StatsWindowTest, CancelStopsQuicklyAndKeepsTheLastCompleteResult) {
    Choose(1, k100Runs);
    RunToEnd();
    const BatchResult before = stats->Kept(Model::kHidden)->result;
    Choose(1000, kLongBatch);
    QTest::mouseClick(stats->RunButton(), Qt::LeftButton);
    ASSERT_TRUE(stats->Running());
    EXPECT_FALSE(stats->RunButton()->isEnabled());
    // Cancel a batch under way: once it has counted runs.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Progress()->value() > 0; }, 10000));
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(stats->CancelButton(), Qt::LeftButton);
    // The click waits for the batch to stop, which takes milliseconds; running on, it
    // would take seconds. The bound leaves room for a loaded machine.
    EXPECT_FALSE(stats->Running());
    EXPECT_LT(clock.elapsed(), 2000);
    // Stopped, not finished: the window keeps the last complete result.
    EXPECT_EQ(stats->Kept(Model::kHidden)->result, before);
    EXPECT_TRUE(stats->RunButton()->isEnabled());
    EXPECT_FALSE(stats->CancelButton()->isEnabled());
}

TEST_F(StatsWindowTest, MainDialogKeepsTickingAndRunningDuringABatch) {
    Click(IDC_RUN);
    ASSERT_TRUE(ArrowsEnabled());
    Choose(1, kLongBatch);
    QTest::mouseClick(stats->RunButton(), Qt::LeftButton);
    // The timer notices the new set choice and disables the arrows: it ticked.
    Click(IDC_SETS_ALL);
    ASSERT_TRUE(QTest::qWaitFor([this] { return ArrowsDisabled(); }, kTickWait));
    EXPECT_TRUE(stats->Running());
    g_testSeed = 1;
    Click(IDC_RUN);
    EXPECT_TRUE(ArrowsEnabled());
    EXPECT_EQ(Text(IDC_UNLIKE_COUNT).toInt(),
              static_cast<int>(SummarizeRun(1, {Model::kHidden, Sets::kAll}).unlikeCount));
    EXPECT_TRUE(stats->Running());
    ASSERT_TRUE(QTest::qWaitFor([this] { return Progress()->value() > 0; }, 10000));
    EXPECT_TRUE(Progress()->text().contains(QString::fromUtf8("試行")));
    QTest::mouseClick(stats->CancelButton(), Qt::LeftButton);
}

TEST_F(StatsWindowTest, ClosingDuringABatchStopsIt) {
    Choose(1, kLongBatch);
    QTest::mouseClick(stats->RunButton(), Qt::LeftButton);
    ASSERT_TRUE(stats->Running());
    QTest::keyClick(stats, Qt::Key_Escape);  // Escape closes this window only
    EXPECT_FALSE(stats->Running());
    EXPECT_FALSE(stats->isVisible());
    EXPECT_EQ(stats->Kept(Model::kHidden), nullptr);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(dlg->Result(), -1);
    // And a batch still running when the program ends is stopped with it.
    Open();
    QTest::mouseClick(stats->RunButton(), Qt::LeftButton);
    ASSERT_TRUE(stats->Running());
    dlg.reset();
}

TEST_F(StatsWindowTest, EnterRunsFromTheOptions) {
    Choose(3, k100Runs);
    stats->SeedField()->setFocus();
    QTest::keyClick(stats->SeedField(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return stats->Kept(Model::kHidden) != nullptr; }, 10000));
    EXPECT_EQ(stats->Kept(Model::kHidden)->result,
              WholeBatch(3, 100, {Model::kHidden, Sets::kExcluded}));
}

TEST_F(StatsWindowTest, HelpKeyReachesTheApplicationsHelp) {
    const int before = AfxGetApp()->HelpRequests();
    QTest::keyClick(stats, Qt::Key_F1);
    EXPECT_EQ(AfxGetApp()->HelpRequests(), before + 1);
    EXPECT_TRUE(stats->isVisible());
}

TEST_F(StatsWindowTest, EveryControlFitsItsTextInTheDialogFont) {
    EXPECT_EQ(stats->font().family(), window()->font().family());
    EXPECT_EQ(stats->font().pixelSize(), window()->font().pixelSize());
    for (QWidget* w : stats->findChildren<QWidget*>()) {
        if (w->isVisible() && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
                               qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w))) {
            EXPECT_GE(w->width(), w->sizeHint().width()) << w->metaObject()->className();
            EXPECT_GE(w->height(), w->sizeHint().height()) << w->metaObject()->className();
        }
    }
    // Tab runs from the options through the two commands.
    stats->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(stats));
    Option("modelHidden")->setFocus();
    std::vector<QWidget*> order;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(stats->focusWidget(), Qt::Key_Tab);
        order.push_back(stats->focusWidget());
    }
    EXPECT_EQ(order[0], Option("setsExcluded"));
    EXPECT_EQ(order[1], stats->RunsField());
    EXPECT_EQ(order[2], stats->SeedField());
    EXPECT_EQ(order[3], stats->RunButton());
}

TEST_F(StatsWindowTest, OutOfRangeSeedIsRefusedInAMessage) {
    stats->SeedField()->setText("4294967296");
    MessageProbe probe;
    probe.Expect();
    QTest::mouseClick(stats->RunButton(), Qt::LeftButton);
    EXPECT_TRUE(probe.text.contains("4294967295"));
    EXPECT_FALSE(stats->Running());
}

struct ExportCase {
    int tab;
    const char* file;
};

TEST_F(StatsWindowTest, ExportedChartsParseAtTheChartsSize) {
    Choose(11, k1000Runs);
    RunToEnd();
    for (const ExportCase& c :
         {ExportCase{0, "h.png"}, ExportCase{0, "h.svg"}, ExportCase{1, "c.png"},
          ExportCase{1, "c.svg"}, ExportCase{2, "p.png"}, ExportCase{2, "p.svg"}}) {
        stats->Tabs()->setCurrentIndex(c.tab);
        savePath = Path(c.file);
        stats->SaveChart();
        const QSize size = stats->Tabs()->currentWidget()->size();
        QFile file(savePath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.file;
        const QByteArray bytes = file.readAll();
        if (savePath.endsWith(".png")) {
            QImage image;
            ASSERT_TRUE(image.loadFromData(bytes, "PNG")) << c.file;
            EXPECT_EQ(image.size(), size) << c.file;
        } else {
            QXmlStreamReader xml(bytes);
            QString viewBox;
            while (!xml.atEnd()) {
                if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"svg") {
                    viewBox = xml.attributes().value("viewBox").toString();
                }
            }
            EXPECT_FALSE(xml.hasError()) << c.file << xml.errorString().toStdString();
            EXPECT_EQ(viewBox, QString("0 0 %1 %2").arg(size.width()).arg(size.height()));
        }
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 6);
}

TEST_F(StatsWindowTest, ExportedResultIsTheStatsJsonAndCsv) {
    Choose(5, k100Runs);
    RunToEnd();
    savePath = Path("r.json");
    stats->SaveResult();
    QFile json(savePath);
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    EXPECT_EQ(json.readAll().toStdString(),
              BatchJson(WholeBatch(5, 100, {Model::kHidden, Sets::kExcluded})));

    savePath = Path("r.csv");
    stats->SaveResult();
    QFile csv(savePath);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readLine(), "unlikeCount,runs\n");
}

TEST_F(StatsWindowTest, ExportToAFolderThatCannotBeWrittenShowsWhyAndLeavesNothing) {
    Choose(5, k100Runs);
    RunToEnd();
    // A folder beneath a regular file cannot be made, not even by root.
    QFile plain(Path("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    for (const char* name : {"plain/h.png", "plain/h.svg", "plain/r.json"}) {
        savePath = Path(name);
        MessageProbe probe;
        probe.Expect();
        if (savePath.endsWith(".json")) {
            stats->SaveResult();
        } else {
            stats->SaveChart();
        }
        EXPECT_TRUE(probe.text.contains(QFileInfo(savePath).fileName())) << name;
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"plain"}));
    EXPECT_EQ(QFileInfo(Path("plain")).size(), 0);
}

}  // namespace
}  // namespace zavav
