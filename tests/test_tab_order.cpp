#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "devicewindow/device_window.h"
#include "labwindow/stats_window.h"
#include "tests/dialog_fixture.h"
#include "tests/tab_walk.h"

namespace zavav {
namespace {

enum class Before {
    kNothing,
    kDialogRuns,  // the main dialog has made a run
    kBatchRuns,   // the window has run a batch, and so has results to save
};

// A tool window as the user opens it, and its stops in visual order by their
// accessible names.
struct TabOrderCase {
    const char* what;
    int menuItem;  // of the system menu
    Before before;
    std::vector<const char*> stops;
};

class TabOrderTest : public DialogTest, public testing::WithParamInterface<TabOrderCase> {
  protected:
    QWidget* Open() {
        if (GetParam().before == Before::kDialogRuns) {
            Click(IDC_RUN);
        }
        dlg->SendMessage(WM_SYSCOMMAND, GetParam().menuItem);
        if (GetParam().menuItem == IDM_DEVICE) {
            return tools.Device();
        }
        StatsWindow* stats = tools.Statistics();
        if (GetParam().before == Before::kBatchRuns) {
            stats->RunsField()->setCurrentText("100");
            stats->RunButton()->click();
            EXPECT_TRUE(QTest::qWaitFor([stats] { return !stats->Running(); }, 60000));
        }
        return stats;
    }
};

TEST_P(TabOrderTest, TabAndShiftTabGoRoundEveryControlInVisualOrder) {
    QWidget* tool = Open();
    ASSERT_NE(tool, nullptr);
    const TabWalk walk = WalkTabs(tool);
    ASSERT_EQ(walk.failure, "");
    std::vector<std::string> names;
    for (QWidget* stop : walk.stops) {
        names.push_back(
            QAccessible::queryAccessibleInterface(stop)->text(QAccessible::Name).toStdString());
    }
    // The round, from its first control in visual order wherever the walk began.
    const std::vector<std::string> expected(GetParam().stops.begin(), GetParam().stops.end());
    const auto first = std::find(names.begin(), names.end(), expected.front());
    ASSERT_NE(first, names.end()) << expected.front();
    std::rotate(names.begin(), first, names.end());
    EXPECT_EQ(names, expected);
}

INSTANTIATE_TEST_SUITE_P(
    ToolWindows, TabOrderTest,
    testing::Values(
        TabOrderCase{"Statistics",
                     IDM_STATISTICS,
                     Before::kNothing,
                     {"使用する", "１と５を使用しない", "実行回数", "最初のシード", "実行",
                      "ヒストグラム", "閉じる"}},
        TabOrderCase{"StatisticsWithAResult",
                     IDM_STATISTICS,
                     Before::kBatchRuns,
                     {"使用する", "１と５を使用しない", "実行回数", "最初のシード", "実行",
                      "ヒストグラム", "グラフを保存...", "結果を保存...", "閉じる"}},
        TabOrderCase{"ApparatusBeforeARun", IDM_DEVICE, Before::kNothing, {"閉じる"}},
        TabOrderCase{"ApparatusWithARun",
                     IDM_DEVICE,
                     Before::kDialogRuns,
                     {"最初の試行", "前の試行", "再生", "次の試行", "速さ", "試行番号", "閉じる"}}),
    [](const testing::TestParamInfo<TabOrderCase>& info) { return info.param.what; });

// A choice is one stop: Tab reaches its chosen option, the arrows move to the others
// and choose them, and Tab then comes to the new choice.
TEST_F(DialogTest, TheArrowsMoveWithinAChoiceThatTabReachesOnce) {
    dlg->SendMessage(WM_SYSCOMMAND, IDM_STATISTICS);
    StatsWindow* stats = tools.Statistics();
    ASSERT_NE(stats, nullptr);
    auto* hidden = stats->findChild<QRadioButton*>("modelHidden");
    auto* quantum = stats->findChild<QRadioButton*>("modelQuantum");
    ASSERT_TRUE(hidden != nullptr && quantum != nullptr);
    // The arrows go by the application's focus, not only the window's.
    stats->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([stats] { return QApplication::activeWindow() == stats; }));
    hidden->setFocus();
    QTest::keyClick(hidden, Qt::Key_Down);
    EXPECT_EQ(stats->focusWidget(), quantum);
    EXPECT_TRUE(quantum->isChecked());
    const TabWalk walk = WalkTabs(stats);
    ASSERT_EQ(walk.failure, "");
    EXPECT_EQ(std::count(walk.stops.begin(), walk.stops.end(), quantum), 1);
    EXPECT_EQ(std::count(walk.stops.begin(), walk.stops.end(), hidden), 0);
}

}  // namespace
}  // namespace zavav
