// The explorer on a classroom's screens: the platform gives the screen
// (tests/CMakeLists.txt runs this once per screen and locale, the size in
// ZAVAV_TEST_SCREEN). The window with its frame fits the screen's available area, and
// every model shows what it reads, its result and its tables without a scroll bar.
#include <QAbstractAxis>
#include <QAbstractScrollArea>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>

#include "explorewindow/evidence_page.h"
#include "explorewindow/explore_window.h"
#include "platform/translation.h"
#include "tests/dialog_fixture.h"

namespace zavav {
namespace {

// A window manager's frame around the window: a title bar and thin borders. The test
// platform draws none, so the window must leave room for one.
constexpr QSize kFrame(8, 40);

// The scroll bars that show, each named by its area.
QStringList ShownScrollBars(QWidget* window) {
    QStringList shown;
    for (QAbstractScrollArea* area : window->findChildren<QAbstractScrollArea*>()) {
        if (!area->isVisible()) {
            continue;
        }
        for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
            if (bar->isVisible()) {
                shown << QStringLiteral("%1 %2 (%3)")
                             .arg(area->metaObject()->className(), area->accessibleName(),
                                  bar->orientation() == Qt::Horizontal ? "horizontal" : "vertical");
            }
        }
    }
    return shown;
}

void Settle(QWidget* window) {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        window->layout()->activate();
    }
}

// With ZAVAV_SHOT_DIR set, a picture of each state the test looks at, for a person to
// look at in turn (named by the screen, the language, the model and the tab).
void Shoot(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("ZAVAV_SHOT_DIR");
    if (folder.isEmpty()) {
        return;
    }
    QDir().mkpath(folder);
    const QString language = InterfaceLanguage() == UiLanguage::kEnglish ? "en" : "ja";
    window->grab().save(
        QDir(folder).filePath(QStringLiteral("%1-%2-%3.png")
                                  .arg(qEnvironmentVariable("ZAVAV_TEST_SCREEN"), language, name)));
}

class ExploreScreenTest : public testing::TestWithParam<UiLanguage> {
  protected:
    void TearDown() override { SelectUiLanguage(UiLanguage::kJapanese); }
};

TEST_P(ExploreScreenTest, FitsTheScreenWithEveryModelInView) {
    SelectUiLanguage(GetParam());
    const QByteArray screen = qgetenv("ZAVAV_TEST_SCREEN");
    ASSERT_FALSE(screen.isEmpty()) << "ZAVAV_TEST_SCREEN=WIDTHxHEIGHT names the screen";
    ToolWindows tools;
    CSimulatorDlg main;
    tools.AddTo(main);
    ASSERT_TRUE(main.Create());
    main.SendMessage(WM_SYSCOMMAND, IDM_EXPLORER);
    ExploreWindow* explorer = tools.Explorer();
    ASSERT_NE(explorer, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(explorer));
    const QRect available = explorer->screen()->availableGeometry();
    ASSERT_EQ(QStringLiteral("%1x%2").arg(available.width()).arg(available.height()).toLatin1(),
              screen);

    EXPECT_TRUE(available.contains(explorer->geometry()));
    for (const bool more : {false, true}) {
        if (explorer->MoreButton()->isChecked() != more) {
            explorer->MoreButton()->click();
        }
        for (int m = 0; m < kExploreModelCount; ++m) {
            const auto model = static_cast<ExploreModel>(m);
            SCOPED_TRACE(std::string(ExploreModelName(model)) + (more ? " with the weights" : ""));
            explorer->SetModel(model);
            Settle(explorer);
            const QSize wanted = explorer->size() + kFrame;  // not shrunk to the screen
            EXPECT_LE(wanted.width(), available.width());
            EXPECT_LE(wanted.height(), available.height());
            EXPECT_TRUE(available.contains(explorer->geometry()));
            QTabWidget* tabs = explorer->Tabs();
            for (int tab = 0; tab < tabs->count(); ++tab) {
                if (!tabs->isTabVisible(tab)) {
                    continue;
                }
                tabs->setCurrentIndex(tab);
                Settle(explorer);
                Shoot(explorer, QStringLiteral("%1%2-tab%3")
                                    .arg(QString::fromUtf8(ExploreModelName(model)),
                                         more ? QStringLiteral("-more") : QString())
                                    .arg(tab));
                const QStringList bars = ShownScrollBars(explorer);
                EXPECT_TRUE(bars.isEmpty())
                    << tabs->tabText(tab).toStdString() << ": " << bars.join(", ").toStdString()
                    << " in " << explorer->width() << "x" << explorer->height();
            }
            tabs->setCurrentIndex(0);
        }
    }

    // The real experiments in the same window, each of its tabs whole: no scroll bar,
    // and no part squeezed below the least it needs (the page has no scroll area).
    const QSize explorerSize = explorer->size();
    explorer->ShowPage(ExploreWindow::Page::kEvidence);
    EvidencePage* evidence = explorer->Evidence();
    QTabWidget* tabs = evidence->Tabs();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        Settle(explorer);
        Shoot(explorer, QStringLiteral("evidence-tab%1").arg(tab));
        SCOPED_TRACE(tabs->tabText(tab).toStdString());
        EXPECT_EQ(explorer->size(), explorerSize);
        const QStringList bars = ShownScrollBars(explorer);
        EXPECT_TRUE(bars.isEmpty()) << bars.join(", ").toStdString();
        for (QWidget* part : evidence->findChildren<QWidget*>()) {
            if (part->isVisible() && part->layout() != nullptr) {
                EXPECT_GE(part->height(), part->layout()->minimumSize().height())
                    << part->metaObject()->className() << " '"
                    << part->accessibleName().toStdString() << "' in " << explorer->width() << "x"
                    << explorer->height();
                EXPECT_GE(part->width(), part->layout()->minimumSize().width())
                    << part->metaObject()->className() << " '"
                    << part->accessibleName().toStdString() << "'";
            }
        }
    }
    // The two settings with the detection model, whose lines are the longest.
    tabs->setCurrentIndex(0);
    evidence->SetModel(ExploreModel::kDetection);
    Settle(explorer);
    Shoot(explorer, QStringLiteral("evidence-tab0-detection"));
    EXPECT_TRUE(ShownScrollBars(explorer).isEmpty());
    EXPECT_EQ(explorer->size(), explorerSize);
    evidence->SetModel(ExploreModel::kQuantum);
    // Luck's histogram once it ran, of the model with memory: still whole.
    tabs->setCurrentIndex(tabs->count() - 1);
    evidence->LuckModelField()->setCurrentIndex(1);
    evidence->LuckSeedField()->setText("1");
    evidence->RunButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !evidence->LuckRunning(); }, 120000));
    ASSERT_TRUE(evidence->LuckRuns().has_value());
    Settle(explorer);
    Shoot(explorer, QStringLiteral("evidence-tab%1-ran").arg(tabs->currentIndex()));
    EXPECT_TRUE(ShownScrollBars(explorer).isEmpty());
    EXPECT_EQ(explorer->size(), explorerSize);

    // Every axis title whole along its axis; at the most trials on a wide screen, the
    // longest figures, and the chance and the share each on one line.
    const auto titlesWhole = [&] {
        for (QChartView* view : {evidence->WinsView(), evidence->SView()}) {
            const QRectF plot = view->chart()->plotArea();
            for (QAbstractAxis* axis : view->chart()->axes()) {
                const double room =
                    axis->orientation() == Qt::Vertical ? plot.height() : plot.width();
                EXPECT_LE(QFontMetricsF(axis->titleFont()).horizontalAdvance(axis->titleText()),
                          room)
                    << axis->titleText().toStdString() << " in " << view->width() << "x"
                    << view->height();
            }
        }
    };
    titlesWhole();
    if (available.width() >= 1600) {
        evidence->LuckTrialsField()->setCurrentIndex(evidence->LuckTrialsField()->count() - 1);
        evidence->RunButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !evidence->LuckRunning(); }, 120000));
        ASSERT_TRUE(evidence->LuckRuns().has_value());
        Settle(explorer);
        Shoot(explorer, QStringLiteral("evidence-tab%1-most").arg(tabs->currentIndex()));
        EXPECT_TRUE(ShownScrollBars(explorer).isEmpty());
        titlesWhole();
        for (QLabel* label : {evidence->LuckTailLabel(), evidence->ShareLabel()}) {
            EXPECT_LT(label->height(), 2 * label->fontMetrics().lineSpacing())
                << label->text().toStdString() << " in " << label->width();
        }
    }
    tabs->setCurrentIndex(0);
    explorer->ShowPage(ExploreWindow::Page::kExplorer);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ExploreScreenTest,
                         testing::Values(UiLanguage::kJapanese, UiLanguage::kEnglish),
                         [](const testing::TestParamInfo<UiLanguage>& info) {
                             return info.param == UiLanguage::kEnglish ? "English" : "Japanese";
                         });

}  // namespace
}  // namespace zavav
