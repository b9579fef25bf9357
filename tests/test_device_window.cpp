#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextBrowser>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>

#include "device/device_layout.h"
#include "devicewindow/device_window.h"
#include "lab/local_tail.h"
#include "explorewindow/explore_window.h"
#include "help/guide_document.h"
#include "help/help_window.h"
#include "help/show_help.h"
#include "labwindow/stats_window.h"
#include "numbers/read_number.h"
#include "tests/dialog_fixture.h"

namespace zavav {
namespace {

// The main dialog with its apparatus window opened from the system menu.
class DeviceWindowTest : public DialogTest {
  protected:
    void TearDown() override {
        CloseHelp();
        DialogTest::TearDown();
    }

    DeviceWindow* Open() {
        dlg->SendMessage(WM_SYSCOMMAND, IDM_DEVICE);
        device = tools.Device();
        return device;
    }
    bool SameTableAsTheDialog() const {
        return std::memcmp(&device->Table(), &dlg->Run().table, sizeof(TrialTable)) == 0;
    }
    int UnlikeAmongFirst(int trials) const {
        int unlike = 0;
        for (int i = 0; i < trials; ++i) {
            unlike += dlg->Run().table.unlike[i] == 1 ? 1 : 0;
        }
        return unlike;
    }
    QString Place(DeviceText text) const {
        const DeviceFrame& f = device->Frame();
        for (int i = 0; i < f.textCount; ++i) {
            if (f.texts[i].text == text) {
                return device->PlaceText(f.texts[i]);
            }
        }
        return {};
    }

    DeviceWindow* device = nullptr;
};

TEST_F(DeviceWindowTest, MenuItemOpensTheOneWindowAndRaisesIt) {
    // Before any run it says so, and nothing can be stepped.
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(device->isVisible());
    EXPECT_TRUE(device->isWindow());
    EXPECT_EQ(device->windowTitle(), QString::fromUtf8("装置"));
    EXPECT_FALSE(device->HasRun());
    EXPECT_TRUE(device->DescriptionLabel()->text().startsWith(QString::fromUtf8("まだ")));
    EXPECT_FALSE(device->ForwardButton()->isEnabled());
    EXPECT_FALSE(device->PlayButton()->isEnabled());
    EXPECT_EQ(device->View()->accessibleDescription(), QString::fromUtf8("まだ実行していません"));

    // Close is there, and the one control, before any run too.
    QTest::mouseClick(device->CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(device->isVisible());
    Click(IDC_RUN);
    Open();
    EXPECT_EQ(device, tools.Device());
    int windows = 0;
    for (QWidget* w : window()->findChildren<QWidget*>()) {
        windows += w->isWindow() && w->windowTitle() == QString::fromUtf8("装置");
    }
    EXPECT_EQ(windows, 1);
    EXPECT_TRUE(device->HasRun());
    EXPECT_TRUE(device->ForwardButton()->isEnabled());
}

// It shows the dialog's run (the same trials, its seed) from the first trial of
// the page shown, and an open window keeps its place when the item is chosen again.
TEST_F(DeviceWindowTest, OpensAtTheFirstTrialOfTheDialogsPage) {
    g_testSeed = 4242;
    Click(IDC_RUN);
    Click(IDC_NEXT_PAGE);
    Click(IDC_NEXT_PAGE);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(device->Frame().trial, 2 * 30);
    EXPECT_TRUE(device->Frame().measured);
    EXPECT_EQ(device->Seed(), 4242u);
    EXPECT_TRUE(device->SeedLabel()->text().contains("4242"));
    EXPECT_TRUE(SameTableAsTheDialog());

    device->StepBy(5);
    Click(IDC_NEXT_PAGE);
    Open();
    EXPECT_EQ(device->Frame().trial, 65);
}

TEST_F(DeviceWindowTest, StartsOverWhenTheDialogRunsAgain) {
    Click(IDC_RUN);
    ASSERT_NE(Open(), nullptr);
    device->GoToTrial(700);
    g_testSeed = 99;
    Click(IDC_MODEL_QUANTUM);
    Tick();
    Click(IDC_RUN);
    EXPECT_EQ(device->Frame().trial, 0);
    EXPECT_EQ(device->Seed(), 99u);
    EXPECT_FALSE(device->Frame().hasSets);  // the new run's model
    EXPECT_TRUE(SameTableAsTheDialog());
    EXPECT_EQ(device->TrialField()->value(), 0);
}

// Each control and key from trial 10: where it leaves the view.
struct ControlCase {
    const char* name;
    std::function<void(DeviceWindow&)> act;
    int trial;
};

class DeviceControls : public DeviceWindowTest, public testing::WithParamInterface<ControlCase> {};

TEST_P(DeviceControls, MoveTheViewToTheirTrial) {
    Click(IDC_RUN);
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(device));
    device->GoToTrial(10);
    GetParam().act(*device);
    EXPECT_EQ(device->Frame().trial, GetParam().trial);
    EXPECT_TRUE(device->Frame().measured);
    EXPECT_EQ(device->TrialField()->value(), GetParam().trial);
    EXPECT_TRUE(
        device->DescriptionLabel()->text().startsWith(QString("試行 %1:").arg(GetParam().trial)));
}

void Press(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}
// Keys go where the user's would: to the focused button.
void Key(DeviceWindow& w, Qt::Key key) {
    w.ForwardButton()->setFocus();
    QTest::keyClick(w.ForwardButton(), key);
}

INSTANTIATE_TEST_SUITE_P(
    ButtonsKeysAndBox, DeviceControls,
    testing::Values(ControlCase{"First", [](DeviceWindow& w) { Press(w.FirstButton()); }, 0},
                    ControlCase{"Back", [](DeviceWindow& w) { Press(w.BackButton()); }, 9},
                    ControlCase{"Forward", [](DeviceWindow& w) { Press(w.ForwardButton()); }, 11},
                    ControlCase{"KeyLeft", [](DeviceWindow& w) { Key(w, Qt::Key_Left); }, 9},
                    ControlCase{"KeyRight", [](DeviceWindow& w) { Key(w, Qt::Key_Right); }, 11},
                    ControlCase{"KeyHome", [](DeviceWindow& w) { Key(w, Qt::Key_Home); }, 0},
                    ControlCase{"BackFromFirst",
                                [](DeviceWindow& w) {
                                    w.GoToTrial(0);
                                    Press(w.BackButton());
                                },
                                0},
                    ControlCase{"ForwardFromLast",
                                [](DeviceWindow& w) {
                                    w.GoToTrial(999);
                                    Press(w.ForwardButton());
                                },
                                999},
                    ControlCase{"TrialBox",
                                [](DeviceWindow& w) {
                                    QSpinBox* box = w.TrialField();
                                    box->setFocus();
                                    box->selectAll();
                                    QTest::keyClicks(box, "517");
                                    QTest::keyClick(box, Qt::Key_Return);
                                },
                                517},
                    ControlCase{"InstantPlay",
                                [](DeviceWindow& w) {
                                    w.SpeedField()->setCurrentIndex(4);
                                    Key(w, Qt::Key_Space);
                                },
                                999}),
    [](const testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });

TEST_F(DeviceWindowTest, SpacePlaysAndPausesAndPlayStopsAtTheLastTrial) {
    Click(IDC_RUN);
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(device));
    device->SpeedField()->setCurrentIndex(0);  // one trial a second: still there when paused
    Key(*device, Qt::Key_Space);
    EXPECT_TRUE(device->Playing());
    EXPECT_EQ(device->PlayButton()->accessibleName(), QString::fromUtf8("一時停止"));
    Key(*device, Qt::Key_Space);
    EXPECT_FALSE(device->Playing());
    EXPECT_EQ(device->PlayButton()->accessibleName(), QString::fromUtf8("再生"));

    // Played on the test's clock: however late a frame comes, it shows the time the
    // test has let pass.
    auto now = std::make_shared<std::chrono::nanoseconds>(0);
    device->SetPlayClock([now] { return *now; });

    // From trial 990 at 1000 trials a second it stands at the end, measured, once
    // a hundredth of a second has passed.
    device->GoToTrial(990);
    device->SpeedField()->setCurrentIndex(3);
    const int framesBefore = device->FramesShown();
    Press(device->PlayButton());
    *now += std::chrono::milliseconds(20);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !device->Playing(); }, 10000));
    EXPECT_EQ(device->Frame().trial, 999);
    EXPECT_TRUE(device->Frame().measured);
    EXPECT_GT(device->FramesShown(), framesBefore);

    // Played again from the end, it starts over and shows the first pair fly: a
    // third of a second into trial 0 at one trial a second.
    device->SpeedField()->setCurrentIndex(0);
    Press(device->PlayButton());
    EXPECT_EQ(device->Frame().trial, 0);
    EXPECT_FALSE(device->Frame().measured);
    *now += std::chrono::milliseconds(333);
    ASSERT_TRUE(QTest::qWaitFor([this] { return device->Frame().phase > kLeavePhase; }, 10000));
    EXPECT_EQ(device->Frame().trial, 0);
    EXPECT_FALSE(device->Frame().measured);
    Press(device->PlayButton());
}

TEST_F(DeviceWindowTest, EscapeClosesAndF1OpensTheGuideAtTheApparatus) {
    Click(IDC_RUN);
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(device));
    QTest::keyClick(device->ForwardButton(), Qt::Key_F1);
    HelpWindow* help = CurrentHelpWindow();
    ASSERT_NE(help, nullptr);
    const QString anchor = SectionAnchor(*help->Browser()->document(), "9");
    EXPECT_TRUE(anchor.startsWith("9-")) << anchor.toStdString();
    EXPECT_EQ(help->Browser()->source().fragment(), anchor);

    device->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(device));
    QTest::keyClick(device->ForwardButton(), Qt::Key_Escape);
    EXPECT_FALSE(device->isVisible());
    EXPECT_TRUE(window()->isVisible());
}

// F1 in each tool window opens the guide at the window's own chapter.
TEST_F(DeviceWindowTest, F1InAToolWindowOpensTheGuideAtItsChapter) {
    const struct {
        int command;
        std::function<QWidget*()> window;
        QString chapter;
    } cases[] = {
        {IDM_STATISTICS, [this] { return static_cast<QWidget*>(tools.Statistics()); }, "6"},
        {IDM_EXPLORER, [this] { return static_cast<QWidget*>(tools.Explorer()); }, "8"},
    };
    for (const auto& c : cases) {
        dlg->SendMessage(WM_SYSCOMMAND, c.command);
        QWidget* tool = c.window();
        ASSERT_NE(tool, nullptr) << c.command;
        ASSERT_TRUE(QTest::qWaitForWindowActive(tool));
        QTest::keyClick(tool, Qt::Key_F1);
        HelpWindow* help = CurrentHelpWindow();
        ASSERT_NE(help, nullptr);
        const QString anchor = help->Browser()->source().fragment();
        EXPECT_TRUE(anchor.startsWith(c.chapter + "-")) << anchor.toStdString();
        EXPECT_EQ(anchor, SectionAnchor(*help->Browser()->document(), c.chapter));
        tool->close();
    }
}

// The tallies at trial n are the counts of the first n trials; at the last one
// they are the dialog's fields.
TEST_F(DeviceWindowTest, TalliesAreTheFirstTrialsCountsAndEndAtTheDialogsFields) {
    for (RunChoices choices :
         {RunChoices{Model::kHidden, Sets::kExcluded}, RunChoices{Model::kHidden, Sets::kAll},
          RunChoices{Model::kQuantum, Sets::kExcluded}}) {
        Click(choices.sets == Sets::kAll ? IDC_SETS_ALL : IDC_SETS_EXCLUDED);
        Click(choices.model == Model::kHidden ? IDC_MODEL_HIDDEN : IDC_MODEL_QUANTUM);
        Tick();
        Click(IDC_RUN);
        if (device == nullptr) {
            ASSERT_NE(Open(), nullptr);
        }
        for (int n : {1, 2, 17, 333, 999, 1000}) {
            device->GoToTrial(n - 1);  // the n-th trial
            EXPECT_EQ(device->Frame().tallies.trials, n);
            EXPECT_EQ(device->Frame().tallies.unlike, UnlikeAmongFirst(n)) << n;
            EXPECT_EQ(Place(DeviceText::kUnlikeTrials),
                      QString::fromUtf8("異スピンの出現回数: %1").arg(UnlikeAmongFirst(n)));
            // How rare so few unlike spins would be from instruction sets: only where the
            // settings are free.
            const QString surprise =
                choices.model == Model::kHidden
                    ? QString::fromUtf8("多くて ") +
                          QString::fromStdString(ChanceText(
                              ThreeSettingLocalTail(static_cast<uint64_t>(n), UnlikeAmongFirst(n))))
                    : QString::fromUtf8("出せない（観測方法が自由でない）");
            EXPECT_EQ(device->SurpriseLabel()->text(),
                      QString::fromUtf8("局所モデルでの確率：") + surprise);
        }
        EXPECT_EQ(Place(DeviceText::kRate),
                  QString::fromUtf8("異スピンの出現確率: ") + Text(IDC_UNLIKE_RATE));
        EXPECT_EQ(QString::number(device->Frame().tallies.unlike), Text(IDC_UNLIKE_COUNT));
    }
}

// The line under the picture says what the frame shows, and is what a screen
// reader reads; every button has a name.
TEST_F(DeviceWindowTest, DescriptionLineAndAccessibleNames) {
    Click(IDC_MODEL_QUANTUM);
    Tick();
    Click(IDC_RUN);
    ASSERT_NE(Open(), nullptr);
    int moved = 0;
    for (int trial = 0; trial < 60; ++trial) {
        device->GoToTrial(trial);
        const DeviceFrame& f = device->Frame();
        const QString line = device->DescriptionLabel()->text();
        const QString expected = QString::fromUtf8("試行 %1: 観測方法 左 %2・右 %3")
                                     .arg(trial)
                                     .arg(f.setting[0] + 1)
                                     .arg(f.setting[1] + 1);
        EXPECT_TRUE(line.startsWith(expected)) << line.toStdString();
        EXPECT_EQ(line.endsWith(QString::fromUtf8("、異スピン")), f.unlike) << line.toStdString();
        EXPECT_TRUE(line.contains(QString::fromUtf8("スピン 左 %1・右 %2")
                                      .arg(f.spin[0] == 0 ? "↑" : "↓", f.spin[1] == 0 ? "↑" : "↓")))
            << line.toStdString();
        EXPECT_EQ(line.contains(QString::fromUtf8("から移動")), f.movedFrom >= 0);
        moved += f.movedFrom >= 0;
        // The picture's description says the same and the tallies it shows.
        const QString picture =
            QAccessible::queryAccessibleInterface(device->View())->text(QAccessible::Description);
        EXPECT_EQ(picture, line + QString::fromUtf8("、") + Place(DeviceText::kTrials) +
                               QString::fromUtf8("、") + Place(DeviceText::kUnlikeTrials) +
                               QString::fromUtf8("、") + Place(DeviceText::kRate));
        EXPECT_TRUE(picture.contains(QString::fromUtf8("試行数: %1").arg(trial + 1)))
            << picture.toStdString();
    }
    EXPECT_GT(moved, 0);  // the model moved some right settings in 60 trials

    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(device->DescriptionLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(QAccessible::Name), device->DescriptionLabel()->text());
    for (QPushButton* button : device->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->accessibleName().isEmpty()) << button->text().toStdString();
    }
}

// A teacher's "trial N" is one trial on both: the apparatus opened at the dialog's
// page stands at the page's first trial as the picture says it, and at each trial
// of the page it shows the set, settings and spins the picture's description gives.
TEST_F(DeviceWindowTest, ThePicturesTrialIsTheApparatussTrial) {
    for (RunChoices choices :
         {RunChoices{Model::kHidden, Sets::kExcluded}, RunChoices{Model::kQuantum, Sets::kAll}}) {
        Click(choices.model == Model::kHidden ? IDC_MODEL_HIDDEN : IDC_MODEL_QUANTUM);
        Click(choices.sets == Sets::kAll ? IDC_SETS_ALL : IDC_SETS_EXCLUDED);
        Tick();
        g_testSeed = 4242;
        Click(IDC_RUN);
        for (int page = 0; page < 4; ++page) {
            Click(IDC_NEXT_PAGE);
        }
        if (device != nullptr) {
            device->close();
        }
        ASSERT_NE(Open(), nullptr);
        const QStringList picture = Item(IDC_PICTURE)->accessibleDescription().split('\n');
        ASSERT_TRUE(picture[0].startsWith(QString::fromUtf8("試行 120〜149。")))
            << picture[0].toStdString();
        EXPECT_EQ(device->Frame().trial, 120);
        ASSERT_EQ(picture.size(), 1 + 30);  // the page's line, then a line a trial
        // "N: 共通変数 s, 測定（L） l, 測定（R） r, スピン（L） a, スピン（R） b[, 異スピン]"
        const QRegularExpression row(
            QString::fromUtf8("^(\\d+): (?:共通変数 (\\d), )?測定（L） (\\d), 測定（R） (\\d), "
                              "スピン（L） (.), スピン（R） (.)(, 異スピン)?$"));
        for (int line = 1; line < picture.size(); ++line) {
            const QRegularExpressionMatch m = row.match(picture[line]);
            ASSERT_TRUE(m.hasMatch()) << picture[line].toStdString();
            const int trial = m.captured(1).toInt();
            device->GoToTrial(trial);
            QString expected = QString::fromUtf8("試行 %1: ").arg(trial);
            if (choices.model == Model::kHidden) {
                expected += QString::fromUtf8("指示セット %1、").arg(m.captured(2));
            }
            expected +=
                QString::fromUtf8("観測方法 左 %1・右 %2").arg(m.captured(3), m.captured(4));
            const QString spins =
                QString::fromUtf8("、スピン 左 %1・右 %2、").arg(m.captured(5), m.captured(6)) +
                (m.captured(7).isEmpty() ? QString::fromUtf8("同じスピン")
                                         : QString::fromUtf8("異スピン"));
            const QString said = device->DescriptionLabel()->text();
            EXPECT_TRUE(said.startsWith(expected)) << said.toStdString();
            EXPECT_TRUE(said.endsWith(spins)) << said.toStdString();
            EXPECT_EQ(Place(DeviceText::kTrial), QString::fromUtf8("試行 %1").arg(trial));
        }
    }
}

// The window only reads the dialog's run: the dialog's picture stays the pinned
// one through every page while the view plays.
TEST_F(DeviceWindowTest, TheDialogsPixelsStayThePinnedOnes) {
    auto fold = [](uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull; };
    g_testSeed = 1;
    Click(IDC_RUN);  // hidden variables, sets 1 and 5 left out
    ASSERT_NE(Open(), nullptr);
    device->SpeedField()->setCurrentIndex(2);
    device->TogglePlay();
    const int frames = device->FramesShown();
    ASSERT_TRUE(QTest::qWaitFor([&] { return device->FramesShown() > frames + 3; }, 10000));
    uint64_t pixels = PixelHash(PicturePixels());
    for (int step = 0; step < 34 + 34; ++step) {
        Click(step < 34 ? IDC_NEXT_PAGE : IDC_PREV_PAGE);
        pixels = fold(pixels, PixelHash(PicturePixels()));
    }
    EXPECT_EQ(pixels, 9264824917351393649ull);  // the page pins' hidden_excluded run
    EXPECT_TRUE(SameAs(Shown(), PicturePixels()));
    device->TogglePlay();
}

}  // namespace
}  // namespace zavav
