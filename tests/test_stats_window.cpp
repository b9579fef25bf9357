/*
 * Drives the statistics window as a user would, with clicks and keys, and compares what it keeps,
 * shows and saves with batches computed directly by WholeBatch. In most cases Choose fills in the
 * first seed and the number of runs, RunToEnd starts the batch and waits for it, and Kept gives
 * the last complete result of a model. Cases that stop a batch, or expect a refusal, press the
 * buttons themselves. The interface language is shared by all tests, so a case that changes it
 * puts Japanese back. The last cases need no window: they check placement, colour contrast and
 * chart legends on their own.
 */
#include <QAccessible>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QValueAxis>
#include <QXmlStreamReader>
#include <sstream>

#include "charts/chart_style.h"
#include "explore/predict.h"
#include "lab/batch_json.h"
#include "lab/convergence.h"
#include "lab/summary_rows.h"
#include "platform/translation.h"
#include "platform/win_app.h"
#include "platform/window_placement.h"
#include "tests/lab_reference.h"
#include "tests/number_cases.h"
#include "tests/stats_window_fixture.h"

namespace zavav {
namespace {

// Waits end when their condition holds: these bounds only stop a test that would
// otherwise wait for ever. (Qt's QTRY_ macros report to QTest, not to these GoogleTest
// cases, so a wait that timed out in one of them passed silently: QTest::qWaitFor
// answers instead.)
constexpr int k1000Runs = 1;
// These values are choices handed to Choose, not numbers of runs: 0 gives 100 runs, 1 gives 1000,
// 2 gives 10000 and 5 gives 10^7, that is, 10 to the power of the value plus two.
constexpr int k100Runs = 0;
constexpr int k10000Runs = 2;
constexpr int kLongBatch = 5;  // 10^7 runs: seconds even at full speed

// Threads that cannot start: nothing aborts, the result is the same and the window
// says how many threads ran; when not even the batch's own thread starts, it says so
// and stays usable.
TEST_F(StatsWindowTest, ThreadsThatCannotStartNeitherAbortNorChangeTheResult) {
    QTest::mouseClick(Option("modelHidden"), Qt::LeftButton);
    QTest::mouseClick(Option("setsExcluded"), Qt::LeftButton);
    Choose(3, k10000Runs);                     // ten pieces of work
    stats->SetThreadStarter(FailingAfter(1));  // the batch's own thread, then no helper
    RunToEnd();
    ASSERT_NE(stats->Kept(Model::kHidden), nullptr);
    EXPECT_EQ(stats->Kept(Model::kHidden)->result,
              WholeBatch(3, 10000, {Model::kHidden, Sets::kExcluded}));
    // The number of threads planned for ten pieces depends on the machine. Where only one is
    // planned no helper is missed, so the message is expected only above one.
    const int planned = PlannedThreads(0, 10);
    if (planned > 1) {
        EXPECT_TRUE(stats->StatusLine()->text().contains(
            QString::fromUtf8("%1 スレッドのうち 1 だけが始められ").arg(planned)))
            << stats->StatusLine()->text().toStdString();
    }

    stats->SetThreadStarter(FailingAfter(0));
    Choose(4, k100Runs);
    MessageProbe probe;
    // The probe is set up before the click because the message has already been shown, and its
    // text is read, when the click returns.
    probe.Expect();
    // Clicked directly instead of through RunToEnd, since no batch will start and there is no end
    // to wait for.
    QTest::mouseClick(stats->RunButton(), Qt::LeftButton);
    EXPECT_EQ(
        probe.text,
        QString::fromUtf8("実行を始められませんでした。システムが新しいスレッドを作れません。"));
    EXPECT_FALSE(stats->Running());
    EXPECT_TRUE(stats->RunButton()->isEnabled());
    // The earlier batch, which began at seed 3, must survive the failed start of the one from seed
    // 4.
    EXPECT_EQ(stats->Kept(Model::kHidden)->result.seedRanges.front().first, 3u);

    // A null starter brings ordinary threads back; the same choices, still in the fields, must now
    // run through.
    stats->SetThreadStarter(nullptr);
    RunToEnd();
    EXPECT_EQ(stats->Kept(Model::kHidden)->result,
              WholeBatch(4, 100, {Model::kHidden, Sets::kExcluded}));
}

TEST_F(StatsWindowTest, MenuItemOpensTheOneWindowAndRaisesItPresetFromTheDialog) {
    EXPECT_TRUE(stats->isVisible());
    EXPECT_TRUE(stats->isWindow());
    EXPECT_EQ(stats->windowTitle(), QString::fromUtf8("統計"));
    EXPECT_FALSE(stats->windowIcon().isNull());
    EXPECT_TRUE(Option("modelHidden")->isChecked());  // as the dialog
    // The seed starts at the calendar time in seconds.
    EXPECT_NEAR(stats->SeedField()->text().toDouble(), CalendarSeconds(), 5);
    EXPECT_EQ(stats->RunsField()->currentText(), "10000");

    // The dialog's choices are changed while the window is closed, so the radio buttons checked
    // below can only match if reopening presets them again.
    stats->close();
    Click(IDC_MODEL_QUANTUM);
    Click(IDC_SETS_ALL);
    Open();
    EXPECT_EQ(stats, tools.Statistics());
    int windows = 0;  // StatsWindow has no meta-object of its own: count by title
    for (QWidget* w : window()->findChildren<QWidget*>()) {
        // Adds 1 for each top-level widget with this title; child widgets do not count even if
        // they carry it.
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
    // One checked button from each of the two groups, the model and the sets, both as just chosen
    // in the dialog.
    EXPECT_EQ(checked, QStringList({"使用しない", "１と５を使用する"}));
    EXPECT_TRUE(window()->isVisible());
}

TEST_F(StatsWindowTest, BatchGivesTheEnginesNumbersAndTheChartsHoldThem) {
    // 296 seeds remain from here to 4294967295; the other 704 runs take seeds 0 to 703.
    Choose(4294967000u, k1000Runs);  // wraps past the last seed
    RunToEnd();
    const BatchResult expected = WholeBatch(4294967000u, 1000, {Model::kHidden, Sets::kExcluded});
    ASSERT_NE(stats->Kept(Model::kHidden), nullptr);
    EXPECT_EQ(stats->Kept(Model::kHidden)->result, expected);

    // Histogram: one bar per unlike count, in percent of the runs.
    const std::vector<QAreaSeries*> bars = Bars(stats->Histogram());
    ASSERT_EQ(bars.size(), 1u);
    uint64_t shown = 0;
    // The outline has two points for each bar, its left and right corner, so the loop steps by two
    // and looks at left corners only.
    const QList<QPointF> outline = bars[0]->upperSeries()->points();
    for (qsizetype i = 0; i < outline.size(); i += 2) {
        // A bar is centred on its rate and one count wide, so its left edge lies half a count
        // lower: x = 0.5545 gives 554.5 + 0.5 = 555 unlike trials. Rounding removes the error of
        // the division.
        const int count = static_cast<int>(std::lround(outline[i].x() * 1000 + 0.5));
        // Turns a percentage of the 1000 runs back into runs: a height of 2.5 stands for 25 runs.
        const double runs = outline[i].y() * 1000 / 100;
        EXPECT_NEAR(runs, expected.unlikeHistogram[count], 1e-9) << count;
        shown += std::llround(runs);
    }
    // The loop only visits bars that exist; the total shows that no count with runs in it was left
    // without a bar.
    EXPECT_EQ(shown, 1000u);
    // The bar ends full, saying so.
    EXPECT_EQ(Progress()->value(), Progress()->maximum());
    EXPECT_TRUE(Progress()->text().startsWith("100 %")) << Progress()->text().toStdString();

    // Convergence: the mean line ends at the batch's mean; the band holds it.
    std::vector<QLineSeries*> lines;
    for (QAbstractSeries* s : stats->Convergence()->series()) {
        // Lines of two points or fewer are passed over, which leaves the mean line as the single
        // match.
        if (auto* line = qobject_cast<QLineSeries*>(s); line && line->count() > 2) {
            lines.push_back(line);
        }
    }
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<ConvergencePoint> points =
        ConvergencePoints(stats->Kept(Model::kHidden)->unlikeCounts);
    ASSERT_EQ(lines[0]->count(), static_cast<qsizetype>(points.size()));
    // The last point lies at the full number of runs and at the mean of the whole batch.
    EXPECT_EQ(lines[0]->at(lines[0]->count() - 1), QPointF(1000, SummarizeRates(expected).mean));
    // After one run the mean is that run's own rate, its unlike count out of 1000 trials.
    EXPECT_EQ(lines[0]->at(0).y(), stats->Kept(Model::kHidden)->unlikeCounts[0] / 1000.0);
    // The cast gives null for any other kind of axis, so this checks that the runs are on a
    // logarithmic scale.
    EXPECT_TRUE(qobject_cast<QLogValueAxis*>(stats->Convergence()->axes(Qt::Horizontal)[0]));

    // The numbers are the lab's summary, word for word as the tool prints it.
    QStringList texts;
    for (QLabel* label : stats->findChildren<QLabel*>()) {
        texts << label->text();
    }
    // Each label and value must be the whole text of some label in the window; where it stands is
    // not checked.
    for (const SummaryRow& row : SummaryRows(expected, InterfaceLanguage())) {
        EXPECT_TRUE(texts.contains(QString::fromStdString(row.label))) << row.label;
        EXPECT_TRUE(texts.contains(QString::fromStdString(row.value))) << row.value;
    }
}

TEST_F(StatsWindowTest, BothModelsOverlaidInTheirOwnColours) {
    Choose(7, k1000Runs);
    RunToEnd();
    // Only the model changes. Results are kept separately for each model, so the second batch must
    // not displace the first.
    Option("modelQuantum")->click();
    RunToEnd();
    ASSERT_NE(stats->Kept(Model::kHidden), nullptr);
    ASSERT_NE(stats->Kept(Model::kQuantum), nullptr);
    // Latest and Kept give the same pointer, so the latest result is the kept record itself and
    // not a copy of it.
    EXPECT_EQ(stats->Latest(), stats->Kept(Model::kQuantum));
    const std::vector<QAreaSeries*> bars = Bars(stats->Histogram());
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_NE(bars[0]->pen().color(), bars[1]->pen().color());
    // The hidden-variable bars come first whatever model ran last; the names start with the model.
    EXPECT_TRUE(bars[0]->name().startsWith(QString::fromUtf8("隠れた変数あり")));
    EXPECT_TRUE(bars[1]->name().startsWith(QString::fromUtf8("隠れた変数なし")));
    EXPECT_TRUE(stats->Histogram()->legend()->isVisible());
    // The reference lines stand at 1/2, 5/9 and 2/3.
    QStringList references;
    for (QAbstractSeries* s : stats->Histogram()->series()) {
        // On this chart a line of exactly two points is a reference line, and it is vertical when
        // both points share one x.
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
    // Copied out, so that the later comparison is with the result as it was before the stopped
    // batch.
    const BatchResult before = stats->Kept(Model::kHidden)->result;
    // Another first seed and another number of runs, so that any part of this batch reaching the
    // kept result would show as a difference.
    Choose(1000, kLongBatch);
    QTest::mouseClick(stats->RunButton(), Qt::LeftButton);
    ASSERT_TRUE(stats->Running());
    EXPECT_FALSE(stats->RunButton()->isEnabled());
    // Cancel a batch under way: once it has counted runs.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Progress()->value() > 0; }, 10000));
    QTest::mouseClick(stats->CancelButton(), Qt::LeftButton);
    // The click waits for the batch to stop (a batch that ran on would be ctest's
    // timeout to catch).
    EXPECT_FALSE(stats->Running());
    // Stopped, not finished: the window keeps the last complete result, and the bar
    // counts nothing.
    EXPECT_EQ(stats->Kept(Model::kHidden)->result, before);
    EXPECT_EQ(Progress()->value(), 0);
    EXPECT_EQ(Progress()->text(), "");
    EXPECT_TRUE(stats->RunButton()->isEnabled());
    EXPECT_FALSE(stats->CancelButton()->isEnabled());
}

TEST_F(StatsWindowTest, MainDialogKeepsTickingAndRunningDuringABatch) {
    // Run once first, so that the arrows are enabled and their turning off further down is a
    // visible change.
    Click(IDC_RUN);
    ASSERT_TRUE(ArrowsEnabled());
    Choose(1, kLongBatch);
    QTest::mouseClick(stats->RunButton(), Qt::LeftButton);
    // The timer notices the new set choice and disables the arrows: it ticked.
    Click(IDC_SETS_ALL);
    // ArrowsDisabled depends on the dialog's timer, so it is waited for; the long batch has to be
    // still running when it comes true.
    ASSERT_TRUE(QTest::qWaitFor([this] { return ArrowsDisabled(); }, kTickWait));
    EXPECT_TRUE(stats->Running());
    // Fixes the seed of the dialog's next run, so that its count can be compared with SummarizeRun
    // for seed 1.
    g_testSeed = 1;
    Click(IDC_RUN);
    EXPECT_TRUE(ArrowsEnabled());
    // The dialog's own run must give the right count while the batch is working beside it, so the
    // two may not disturb each other's numbers.
    EXPECT_EQ(Text(IDC_UNLIKE_COUNT).toInt(),
              static_cast<int>(SummarizeRun(1, {Model::kHidden, Sets::kAll}).unlikeCount));
    EXPECT_TRUE(stats->Running());
    ASSERT_TRUE(QTest::qWaitFor([this] { return Progress()->value() > 0; }, 10000));
    EXPECT_TRUE(Progress()->text().contains(QString::fromUtf8("試行")));
    // Ends the long batch here instead of leaving it to the end of the fixture.
    QTest::mouseClick(stats->CancelButton(), Qt::LeftButton);
}

TEST_F(StatsWindowTest, ClosingDuringABatchStopsIt) {
    Choose(1, kLongBatch);
    QTest::mouseClick(stats->RunButton(), Qt::LeftButton);
    ASSERT_TRUE(stats->Running());
    QTest::keyClick(stats, Qt::Key_Escape);  // Escape closes this window only
    EXPECT_FALSE(stats->Running());
    EXPECT_FALSE(stats->isVisible());
    // The only batch so far was stopped, so there is no result to keep.
    EXPECT_EQ(stats->Kept(Model::kHidden), nullptr);
    EXPECT_TRUE(window()->isVisible());
    // Still -1: Escape in this window must not have ended the dialog.
    EXPECT_EQ(dlg->Result(), -1);
    // And a batch still running when the program ends is stopped with it.
    Open();
    QTest::mouseClick(stats->RunButton(), Qt::LeftButton);
    ASSERT_TRUE(stats->Running());
    // Destroys the dialog while the batch runs. Nothing is compared afterwards: the check is that
    // this returns and the test ends.
    dlg.reset();
}

// Any number of runs can be typed, read as the tool reads --runs; Enter runs it.
TEST_F(StatsWindowTest, TypedRunsAreRunAndEnterRunsThem) {
    stats->SeedField()->setText("3");
    // Keyboard focus inside a window only takes effect while the window is active, so activation
    // is waited for before typing.
    stats->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == stats; }));
    stats->RunsField()->setFocus();
    // With everything selected the typed digits replace the number in the field instead of being
    // added to it.
    stats->RunsField()->lineEdit()->selectAll();
    QTest::keyClicks(stats->RunsField()->lineEdit(), "250");
    QTest::keyClick(stats->RunsField()->lineEdit(), Qt::Key_Return);
    // Waits for the kept result, because RunToEnd would start a batch of its own and hide whether
    // Enter had started one.
    ASSERT_TRUE(QTest::qWaitFor([this] { return stats->Kept(Model::kHidden) != nullptr; }, 10000));
    EXPECT_EQ(stats->Kept(Model::kHidden)->result,
              WholeBatch(3, 250, {Model::kHidden, Sets::kExcluded}));
    // The typed number stays typed: it is not made one of the suggestions.
    EXPECT_EQ(stats->RunsField()->currentText(), "250");
    EXPECT_EQ(stats->RunsField()->findText("250"), -1);
}

TEST_F(StatsWindowTest, RunsOutsideTheToolsRuleAreRefusedAndNothingRuns) {
    // 0 lies just below the range and 4294967297 just above it. The others fail by their form: a
    // separator, an exponent, a leading space, a sign and no text at all.
    for (const char* typed : {"0", "4294967297", "1,000", "1e4", " 100", "-5", ""}) {
        stats->RunsField()->setCurrentText(QString::fromLatin1(typed));
        MessageProbe probe;
        probe.Expect();
        QTest::mouseClick(stats->RunButton(), Qt::LeftButton);
        EXPECT_EQ(probe.text,
                  QString::fromUtf8("実行回数には 1 から 4294967296 までの整数を入れてください。"))
            << typed;
        EXPECT_FALSE(stats->Running()) << typed;
        EXPECT_EQ(stats->Kept(Model::kHidden), nullptr) << typed;
        // The focus goes to the refused field, so that the number can be corrected at once.
        EXPECT_EQ(stats->focusWidget(), stats->RunsField()) << typed;
    }
}

TEST_F(StatsWindowTest, EnterRunsFromTheOptions) {
    Choose(3, k100Runs);
    stats->SeedField()->setFocus();
    QTest::keyClick(stats->SeedField(), Qt::Key_Return);
    // No result exists when the test begins, so one appearing can only come from this key press.
    ASSERT_TRUE(QTest::qWaitFor([this] { return stats->Kept(Model::kHidden) != nullptr; }, 10000));
    EXPECT_EQ(stats->Kept(Model::kHidden)->result,
              WholeBatch(3, 100, {Model::kHidden, Sets::kExcluded}));
}

TEST_F(StatsWindowTest, EveryControlFitsItsTextInTheDialogFont) {
    EXPECT_EQ(stats->font().family(), window()->font().family());
    EXPECT_EQ(stats->font().pixelSize(), window()->font().pixelSize());
    for (QWidget* w : stats->findChildren<QWidget*>()) {
        // A combo box's own line edit is sized by the box, which is checked itself.
        const bool ownEdit = qobject_cast<QComboBox*>(w->parentWidget()) != nullptr;
        // Hidden widgets, such as those on a tab that is not shown, are passed over; only what is
        // laid out and visible is measured against its size hint.
        if (w->isVisible() && !ownEdit &&
            (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
             qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w))) {
            EXPECT_GE(w->width(), w->sizeHint().width()) << w->metaObject()->className();
            EXPECT_GE(w->height(), w->sizeHint().height()) << w->metaObject()->className();
        }
    }
    // Tab runs from the options through the two commands.
    stats->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(stats));
    // Starts from the checked model button. A group of radio buttons is a single stop for Tab, so
    // the first press goes on to the checked button of the sets and not to the other model.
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

// A seed the tool's --seed-from would refuse is refused in its words, in either
// language, and nothing runs.
TEST_F(StatsWindowTest, SeedsTheToolRefusesAreRefusedInItsWords) {
    for (const UiLanguage language : {UiLanguage::kJapanese, UiLanguage::kEnglish}) {
        SelectUiLanguage(language);
        // The refused texts and their reasons in both languages come from one shared list; the
        // window puts only the name of its field in front.
        for (const SeedRefusal& c : SeedRefusals("dialog")) {
            stats->SeedField()->setText(QString::fromStdString(c.text));
            MessageProbe probe;
            probe.Expect();
            QTest::mouseClick(stats->RunButton(), Qt::LeftButton);
            EXPECT_EQ(probe.text.toStdString(), language == UiLanguage::kJapanese
                                                    ? "最初のシード: " + c.japanese
                                                    : "First seed: " + c.english);
            EXPECT_FALSE(stats->Running()) << c.text;
        }
    }
    // Later tests compare Japanese texts, so the language must not stay English.
    SelectUiLanguage(UiLanguage::kJapanese);
}

// The tab picks the chart to save, and the ending of the file name picks the format.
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
        // savePath is where the fixture lets the window save, so it has to be set before SaveChart
        // is called.
        savePath = Path(c.file);
        stats->SaveChart();
        // The view is matched to the tab made current above, and its size is read while that tab
        // is shown.
        const QWidget* view = c.tab == 0   ? stats->HistogramView()
                              : c.tab == 1 ? stats->ConvergenceView()
                                           : stats->PairsView();
        const QSize size = view->size();
        QFile file(savePath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.file;
        const QByteArray bytes = file.readAll();
        if (savePath.endsWith(".png")) {
            QImage image;
            // Naming the format makes this fail for an image of another kind that merely has the
            // .png ending.
            ASSERT_TRUE(image.loadFromData(bytes, "PNG")) << c.file;
            EXPECT_EQ(image.size(), size) << c.file;
        } else {
            QXmlStreamReader xml(bytes);
            QString viewBox;
            // Reads on to the end even after the svg element is found, so that hasError also
            // covers a file that is cut short or badly closed further on.
            while (!xml.atEnd()) {
                if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"svg") {
                    viewBox = xml.attributes().value("viewBox").toString();
                }
            }
            EXPECT_FALSE(xml.hasError()) << c.file << xml.errorString().toStdString();
            // The drawing's own coordinates must span the view: a view of 800 by 500 gives "0 0
            // 800 500".
            EXPECT_EQ(viewBox, QString("0 0 %1 %2").arg(size.width()).arg(size.height()));
        }
    }
    // One file for each case and nothing besides, so no temporary file may stay behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 6);
}

TEST_F(StatsWindowTest, ExportedResultIsTheStatsJsonAndCsv) {
    Choose(5, k100Runs);
    RunToEnd();
    savePath = Path("r.json");
    stats->SaveResult();
    QFile json(savePath);
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    // Compared as a whole text, so spacing and the order of the fields count too.
    EXPECT_EQ(json.readAll().toStdString(),
              BatchJson(WholeBatch(5, 100, {Model::kHidden, Sets::kExcluded})));

    savePath = Path("r.csv");
    stats->SaveResult();
    QFile csv(savePath);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Only the heading line of the table is checked here.
    EXPECT_EQ(csv.readLine(), "unlikeCount,runs\n");
}

TEST_F(StatsWindowTest, ExportToAFolderThatCannotBeWrittenShowsWhyAndLeavesNothing) {
    Choose(5, k100Runs);
    RunToEnd();
    // A folder beneath a regular file cannot be made, not even by root.
    QFile plain(Path("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // Each path uses the regular file "plain" as if it were a folder, so both kinds of chart and
    // the result have to fail.
    for (const char* name : {"plain/h.png", "plain/h.svg", "plain/r.json"}) {
        savePath = Path(name);
        MessageProbe probe;
        probe.Expect();
        if (savePath.endsWith(".json")) {
            stats->SaveResult();
        } else {
            stats->SaveChart();
        }
        // The message has to name the file that could not be written.
        EXPECT_TRUE(probe.text.contains(QFileInfo(savePath).fileName())) << name;
    }
    // Looks at folders as well as files, so neither a half-written file nor a newly made folder
    // may remain. The size check after it shows that "plain" itself was not written to.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"plain"}));
    EXPECT_EQ(QFileInfo(Path("plain")).size(), 0);
}

TEST_F(StatsWindowTest, ASecondBatchContinuesTheSeedsAndATypedSeedRepeats) {
    const RunChoices choices{Model::kHidden, Sets::kExcluded};
    Choose(7, k100Runs);
    RunToEnd();
    EXPECT_EQ(stats->Kept(Model::kHidden)->result, WholeBatch(7, 100, choices));
    // Seeds 7 to 106 were used, so the next unused one is 7 + 100 = 107.
    EXPECT_EQ(stats->SeedField()->text(), "107");
    RunToEnd();  // new data, not the same runs again
    EXPECT_EQ(stats->Kept(Model::kHidden)->result, WholeBatch(107, 100, choices));
    EXPECT_EQ(stats->SeedField()->text(), "207");

    Choose(7, k100Runs);  // typed again: the first batch exactly
    RunToEnd();
    EXPECT_EQ(stats->Kept(Model::kHidden)->result, WholeBatch(7, 100, choices));

    Choose(4294967250u, k100Runs);  // the next unused seed wraps past the last one
    RunToEnd();
    // 46 seeds remain from 4294967250 to 4294967295; the other 54 runs use 0 to 53, so 54 is next.
    EXPECT_EQ(stats->SeedField()->text(), "54");

    // A stopped batch used no seeds that count: the field stays for running it whole.
    Choose(1000, kLongBatch);
    QTest::mouseClick(stats->RunButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Progress()->value() > 0; }, 10000));
    QTest::mouseClick(stats->CancelButton(), Qt::LeftButton);
    EXPECT_EQ(stats->SeedField()->text(), "1000");
}

TEST_F(StatsWindowTest, QuantumPairTableSaysWhyEqualSettingsAreRare) {
    Choose(7, k100Runs);
    RunToEnd();
    // A widget counts as visible only if its parents are. The tab with the pairs is shown first,
    // since otherwise the note would be reported hidden whatever its own state.
    stats->Tabs()->setCurrentIndex(2);
    EXPECT_FALSE(stats->PairsNote()->isVisible());  // the hidden-variable table needs none
    Option("modelQuantum")->click();
    RunToEnd();
    EXPECT_TRUE(stats->PairsNote()->isVisible());
    EXPECT_TRUE(stats->PairsNote()->text().contains("1/6"));
}

TEST_F(StatsWindowTest, OpensBesideTheDialogNotOverIt) {
    const QRect screen = window()->screen()->availableGeometry();
    const QRect frame = stats->frameGeometry();
    // The frame, which includes the title bar, has to lie wholly within the part of the screen
    // that panels leave free.
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y();
    EXPECT_NE(frame.topLeft(), window()->frameGeometry().topLeft());
    // Ties the window to the function that the table of geometries below checks.
    EXPECT_EQ(frame, PlaceBeside(screen, window()->frameGeometry(), frame.size()));
    // Its charts' least size still leaves a window that fits a 1024x768 projector
    // under a title bar and a panel.
    EXPECT_LE(stats->minimumSizeHint().width(), 1000);
    EXPECT_LE(stats->minimumSizeHint().height(), 700)
        << stats->minimumSizeHint().width() << "x" << stats->minimumSizeHint().height();
    // Moved by the user, it stays there when opened again.
    stats->move(frame.topLeft() + QPoint(0, 1));
    const QPoint moved = stats->pos();
    stats->close();
    Open();
    EXPECT_EQ(stats->pos(), moved);
}

// One arrangement for PlaceBeside: the usable screen, the owner's frame, the wanted size and the
// resulting frame. Each QRect is given as left, top, width and height.
struct PlaceCase {
    const char* what;
    QRect available;
    QRect owner;
    QSize frame;
    QRect expected;
};

class PlaceBesideTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceBesideTest, BesideTheOwnerAndInsideTheScreen) {
    const PlaceCase& c = GetParam();
    const QRect place = PlaceBeside(c.available, c.owner, c.frame);
    EXPECT_EQ(place, c.expected) << place.x() << "," << place.y() << " " << place.width() << "x"
                                 << place.height();
    // Holds for an oversized frame too, because that one is reduced to the screen: 1200 by 900
    // becomes 1024 by 768.
    EXPECT_TRUE(c.available.contains(place));
}

// A gap of 8 separates the two frames: 100 + 500 + 8 = 608 on the right, 1300 - 8 - 900 = 392 on
// the left when the right has no room. If neither side fits, the frame goes to the screen edge on
// the roomier side: 1024 - 900 = 124. The top follows the owner's but stays on the screen: 900
// becomes 1080 - 720 = 360, and 0 becomes 32 under a panel.
INSTANTIATE_TEST_SUITE_P(Geometries, PlaceBesideTest,
                         testing::Values(PlaceCase{"RoomOnTheRight",
                                                   {0, 0, 1920, 1080},
                                                   {100, 100, 500, 400},
                                                   {900, 720},
                                                   {608, 100, 900, 720}},
                                         PlaceCase{"RoomOnTheLeftOnly",
                                                   {0, 0, 1920, 1080},
                                                   {1300, 100, 500, 400},
                                                   {900, 720},
                                                   {392, 100, 900, 720}},
                                         PlaceCase{"ProjectorMoreRoomRight",
                                                   {0, 0, 1024, 768},
                                                   {0, 0, 500, 420},
                                                   {900, 750},
                                                   {124, 0, 900, 750}},
                                         PlaceCase{"ProjectorMoreRoomLeft",
                                                   {0, 0, 1024, 768},
                                                   {524, 0, 500, 420},
                                                   {900, 750},
                                                   {0, 0, 900, 750}},
                                         PlaceCase{"OwnerLowOnTheScreen",
                                                   {0, 0, 1920, 1080},
                                                   {100, 900, 500, 400},
                                                   {900, 720},
                                                   {608, 360, 900, 720}},
                                         PlaceCase{"OwnerUnderATopPanel",
                                                   {0, 32, 1920, 1048},
                                                   {100, 0, 500, 400},
                                                   {900, 720},
                                                   {608, 32, 900, 720}},
                                         PlaceCase{"LargerThanTheScreen",
                                                   {0, 0, 1024, 768},
                                                   {100, 100, 500, 400},
                                                   {1200, 900},
                                                   {0, 0, 1024, 768}},
                                         PlaceCase{"SecondScreen",
                                                   {1920, 0, 1280, 1024},
                                                   {1950, 50, 500, 400},
                                                   {700, 600},
                                                   {2458, 50, 700, 600}}),
                         [](const testing::TestParamInfo<PlaceCase>& info) {
                             // These names have no spaces or punctuation, so they can serve
                             // directly as test names.
                             return info.param.what;
                         });

// The window in each language, as a screen reader and the status line give it.
struct LanguageCase {
    UiLanguage language;
    const char* runsName;
    const char* seedName;
    const char* noResults;
    const char* histogramStart;
    const char* done;     // the status after 1000 runs, as a pattern
    const char* stopped;  // its start after a stop that kept those 1000 runs
    const char* status;   // the status line's name, which its text follows
};

// Adds a language parameter to the ordinary window fixture, so the same window and helpers are
// used in both languages.
class StatsWindowLanguageTest : public StatsWindowTest,
                                public testing::WithParamInterface<LanguageCase> {
  protected:
    void SetUp() override {
        // Selected before the base set-up runs, so that whatever it builds already has its texts
        // in the language of the case.
        SelectUiLanguage(GetParam().language);
        StatsWindowTest::SetUp();
    }
    void TearDown() override {
        StatsWindowTest::TearDown();
        // Put back only after the base has finished, for the tests that expect Japanese.
        SelectUiLanguage(UiLanguage::kJapanese);
    }
    static QString Name(QWidget* widget) {
        // Asks the accessibility interface, as a screen reader does, because its answer may differ
        // from the text a widget shows.
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    }
    static QString Description(QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
    }
};

TEST_P(StatsWindowLanguageTest, ControlsAndChartsAreNamedAndChartsDescribed) {
    const LanguageCase& c = GetParam();
    EXPECT_EQ(Name(stats->RunsField()), QString::fromUtf8(c.runsName));
    EXPECT_EQ(Name(stats->SeedField()), QString::fromUtf8(c.seedName));
    EXPECT_FALSE(Name(Progress()).isEmpty());
    const std::vector<QWidget*> charts = {stats->HistogramView(), stats->ConvergenceView(),
                                          stats->PairsView()};
    // A set drops duplicates, so a size of 3 further down means that no two charts share a name.
    QSet<QString> names;
    for (QWidget* chart : charts) {
        EXPECT_EQ(QAccessible::queryAccessibleInterface(chart)->role(), QAccessible::Graphic);
        names << Name(chart);
        EXPECT_EQ(Description(chart), QString::fromUtf8(c.noResults));
    }
    EXPECT_EQ(names.size(), 3);
    EXPECT_FALSE(names.contains(QString()));
    // With no runs yet the histogram's share of the runs spans 0 to 100 %.
    const auto* share = qobject_cast<QValueAxis*>(stats->Histogram()->axes(Qt::Vertical).value(0));
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->min(), 0);
    EXPECT_EQ(share->max(), 100);
    EXPECT_EQ(share->labelFormat(), "%.0f");

    Choose(7, k1000Runs);
    RunToEnd();
    const BatchResult result = WholeBatch(7, 1000, {Model::kHidden, Sets::kExcluded});
    const RateSummary rates = SummarizeRates(result);
    const QString histogram = Description(stats->HistogramView());
    EXPECT_TRUE(histogram.startsWith(QString::fromUtf8(c.histogramStart)))
        << histogram.toStdString();
    // The mean and both ends of its 95 % interval must appear with four decimals. The ends are
    // dereferenced without a check, which relies on a batch of 1000 runs having an interval.
    for (double figure : {rates.mean, *rates.ci95Low, *rates.ci95High}) {
        EXPECT_TRUE(histogram.contains(QString::number(figure, 'f', 4))) << figure;
    }
    EXPECT_TRUE(
        Description(stats->ConvergenceView()).contains(QString::number(rates.mean, 'f', 4)));
    // Every pair's rate, in reading order.
    const QString pairs = Description(stats->PairsView());
    // Each search begins where the last rate was found, so the rates must follow one another with
    // the left setting as the outer order and the right one as the inner.
    qsizetype at = 0;
    for (int l = 0; l < kSettingCount; ++l) {
        for (int r = 0; r < kSettingCount; ++r) {
            const QString rate = QString::number(
                static_cast<double>(result.pairUnlike[l][r]) / result.pairTrials[l][r], 'f', 4);
            at = pairs.indexOf(rate, at);
            ASSERT_GE(at, 0) << l << r;
        }
    }
}

TEST_P(StatsWindowLanguageTest, StatusLineSaysWhatWasDoneAndWhatAStopKept) {
    const LanguageCase& c = GetParam();
    Choose(7, k1000Runs);
    RunToEnd();
    const QString done = stats->StatusLine()->text();
    // Time and speed differ on every run, so the line is matched against a pattern. It is anchored
    // at both ends and allows no extra text.
    EXPECT_TRUE(QRegularExpression(QString::fromUtf8(c.done)).match(done).hasMatch())
        << done.toStdString();
    // A screen reader is given the figures, not only what the line is.
    EXPECT_EQ(Name(stats->StatusLine()), QString::fromUtf8(c.status) + ": " + done);

    Choose(1000, kLongBatch);
    QTest::mouseClick(stats->RunButton(), Qt::LeftButton);
    // Starting a batch clears the line, so the old figures are not taken for those of the new
    // batch.
    EXPECT_TRUE(stats->StatusLine()->text().isEmpty());
    // Waits until runs have been counted, so that the stop interrupts a batch under way.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Progress()->value() > 0; }, 10000));
    QTest::mouseClick(stats->CancelButton(), Qt::LeftButton);
    const QString stopped = stats->StatusLine()->text();
    EXPECT_TRUE(stopped.startsWith(QString::fromUtf8(c.stopped))) << stopped.toStdString();
    EXPECT_EQ(Name(stats->StatusLine()), QString::fromUtf8(c.status) + ": " + stopped);
    // The number of runs belongs to the earlier batch, whose result is the one still kept.
    EXPECT_TRUE(stopped.contains("1,000")) << stopped.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    BothLanguages, StatsWindowLanguageTest,
    testing::Values(
        LanguageCase{
            UiLanguage::kJapanese, "実行回数", "最初のシード", "まだ結果がありません。",
            "実行ごとの異スピンの割合のヒストグラム、1,000 回の実行",
            "^1,000 回の実行を [0-9]+\\.[0-9]{2,} 秒で、毎秒 [1-9][0-9]{0,2}(,[0-9]{3})* 試行$",
            "中止しました。", "実行の状況"},
        LanguageCase{UiLanguage::kEnglish, "Runs", "First seed", "No results yet.",
                     "Histogram of the unlike rate per run, 1,000 runs",
                     "^1,000 runs in [0-9]+\\.[0-9]{2,} s, [1-9][0-9]{0,2}(,[0-9]{3})* trials/s$",
                     "Stopped.", "Status of the batch"}),
    [](const testing::TestParamInfo<LanguageCase>& info) {
        // Plain words, because a test name may not contain other characters, and because they make
        // it easy to run one language alone.
        return info.param.language == UiLanguage::kEnglish ? "English" : "Japanese";
    });

// WCAG 2 contrast, worked out here from the colours the charts use.
double Contrast(const QColor& a, const QColor& b) {
    // Relative luminance: each channel is first turned from its stored sRGB value into linear
    // light, then weighted by how bright the eye sees it. The weights add up to 1, so white has 1
    // and black 0.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The larger value goes on top, so the order of the two colours does not matter. White and
    // black give 1.05 / 0.05 = 21, the highest ratio possible, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(PairTableColours, TextKeepsFourAndAHalfToOneOnEveryShadeAndTitlesOnWhite) {
    // Steps of a thousandth cover every rate that a single run of 1000 trials can have, including
    // any point at which the text colour changes.
    for (int step = 0; step <= 1000; ++step) {
        const double rate = step / 1000.0;
        EXPECT_GE(Contrast(PairTextColor(rate), PairCellColor(rate)), 4.5) << rate;
    }
    for (const RunChoices choices :
         {RunChoices{Model::kHidden, Sets::kExcluded}, RunChoices{Model::kHidden, Sets::kAll},
          RunChoices{Model::kQuantum, Sets::kExcluded}}) {
        // Only the choices are filled in, with no runs at all, so the title colour must not depend
        // on any counts.
        BatchResult result;
        result.choices = choices;
        EXPECT_GE(Contrast(PairTitleColor(result), Qt::white), 4.5);
    }
}

// At the least size the legend keeps three entries whole and apart, in each
// language; at a large size it gives the full names with their runs.
TEST(ChartLegend, EntriesStayWholeAndDistinctAtTheLeastSize) {
    // Sized once and never grown, so the pointers taken into it below stay valid.
    std::vector<BatchRecord> records(3);
    records[0].result = WholeBatch(1, 100, {Model::kHidden, Sets::kExcluded});
    records[1].result = WholeBatch(1, 100, {Model::kHidden, Sets::kAll});
    records[2].result = WholeBatch(1, 100, {Model::kQuantum, Sets::kExcluded});
    const std::vector<const BatchRecord*> inputs = {&records[0], &records[1], &records[2]};
    for (const UiLanguage language : {UiLanguage::kJapanese, UiLanguage::kEnglish}) {
        SelectUiLanguage(language);
        // Made anew for each language, after the language is selected, so that its names are
        // written in it.
        const std::unique_ptr<QChart> chart = MakeHistogramChart(inputs, ChartFont());
        FitLegend(*chart, kLeastChartSize.width());
        QStringList names;
        double width = 0;
        const QFontMetricsF metrics(chart->legend()->font());
        for (QAreaSeries* bar : StatsWindowTest::Bars(chart.get())) {
            names << bar->name();
            // Estimates an entry's width as its text plus two and a half line heights for the
            // marker and the spacing. With a line height of 12 that adds 30 to each name.
            width += metrics.horizontalAdvance(bar->name()) + metrics.height() * 2.5;
        }
        // Shortened names must still differ: two that became alike would leave fewer than three in
        // the set.
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 3)
            << names.join('|').toStdString();
        EXPECT_LE(width, kLeastChartSize.width());
        // The same chart is fitted again at a generous width, so the full names must come back
        // after having been shortened.
        FitLegend(*chart, 4000);
        EXPECT_EQ(StatsWindowTest::Bars(chart.get())[0]->name(), ResultLabel(records[0].result));
    }
    SelectUiLanguage(UiLanguage::kJapanese);
}

// The angle scan's legend keeps its shown entries whole at the width the explorer
// gives it (the region's three entries count once), in each language; wide, it
// gives the full names.
TEST(ChartLegend, ScanEntriesFitTheExplorersWidth) {
    constexpr double kWidth = 480;
    const std::vector<ScanPoint> points = Scan(Experiment{}, 0, 180, 1, 0);
    for (const UiLanguage language : {UiLanguage::kJapanese, UiLanguage::kEnglish}) {
        SelectUiLanguage(language);
        const std::unique_ptr<QChart> chart = MakeScanChart(points, ChartFont());
        // Collects each name once, however many entries carry it. It reads the legend anew at
        // every call, so it can be used again after the next fit.
        const auto shownNames = [&chart] {
            QStringList names;
            for (QLegendMarker* marker : chart->legend()->markers()) {
                if (!names.contains(marker->series()->name())) {
                    names << marker->series()->name();
                }
            }
            return names;
        };
        FitLegend(*chart, kWidth);
        const QFontMetricsF metrics(chart->legend()->font());
        double width = 0;
        for (const QString& name : shownNames()) {
            width += metrics.horizontalAdvance(name) + metrics.height() * 2.5;
        }
        EXPECT_EQ(shownNames().size(), 3) << shownNames().join('|').toStdString();
        // The entries must fit with 40 to spare of the 480 given to FitLegend, so at most 440 may
        // be used.
        EXPECT_LE(width, kWidth - 40) << shownNames().join('|').toStdString();
        FitLegend(*chart, 4000);
        // Translated at this moment, so the one Japanese source text serves for both languages.
        EXPECT_TRUE(shownNames().contains(
            QCoreApplication::translate("zavav::Charts", "量子力学が不等式を破る範囲")));
    }
    SelectUiLanguage(UiLanguage::kJapanese);
}

}  // namespace
}  // namespace zavav
