#include <QGroupBox>
#include <QLabel>
#include <QTimer>

#include "app/resource.h"
#include "dialog/main_template.h"
#include "picture/frame.h"
#include "platform/win_app.h"
#include "tests/dialog_fixture.h"

namespace zavav {
namespace {

// The option timer ticks every 100 ms; a loaded machine may deliver a tick late,
// so the tests wait longer before they call it missing.
constexpr int kTickWait = 500;

constexpr int kCountFields[] = {IDC_COMMON_COUNTS, IDC_MEASURE_L_COUNTS, IDC_MEASURE_R_COUNTS,
                                IDC_UNLIKE_COUNT};

TEST_F(DialogTest, StartState) {
    EXPECT_TRUE(Radio(IDC_SETS_EXCLUDED)->isChecked());
    EXPECT_FALSE(Radio(IDC_SETS_ALL)->isChecked());
    EXPECT_TRUE(Radio(IDC_MODEL_HIDDEN)->isChecked());
    EXPECT_FALSE(Radio(IDC_MODEL_QUANTUM)->isChecked());
    EXPECT_EQ(Text(IDC_PAGE_NUMBER), "0");
    EXPECT_EQ(Text(IDC_UNLIKE_RATE), "0");
    for (int id : kCountFields) {
        EXPECT_EQ(Text(id), "") << id;
    }
    EXPECT_TRUE(ArrowsDisabled());
    EXPECT_EQ(QApplication::focusWidget(), Item(IDC_RUN));
    EXPECT_EQ(Picture(), PixelSurface(kPictureWidth, kPictureHeight));
    EXPECT_EQ(window()->windowTitle(), QString::fromUtf8("ベルの不等式シミュレータ 1.0"));
}

TEST_F(DialogTest, TemplateBuildsEveryControlWhereItBelongs) {
    EXPECT_EQ(kMainDialogTemplate.controls.size(), 48u);
    EXPECT_EQ(window()->size(), QSize(1110, 522));
    EXPECT_EQ(Item(IDC_PICTURE)->geometry(), QRect(9, 68, 1006, 307));
    int shown = 0;
    for (const ControlTemplate& c : kMainDialogTemplate.controls) {
        if (c.id == kNoId) {
            continue;
        }
        ASSERT_NE(dlg->GetDlgItem(c.id), nullptr) << c.id;
        EXPECT_EQ(Item(c.id)->isVisible(), (c.flags & kVisible) != 0) << c.id;
        shown += Item(c.id)->isVisible();
    }
    EXPECT_EQ(shown, 14);  // picture, run, two arrows, page, five results, four radios
    // Row captions stand level with the rows of the picture (30 pixels apart).
    QStringList captions;
    for (QLabel* label : window()->findChildren<QLabel*>()) {
        if (label->isVisible() && label->x() == DluToPixelsX(585)) {
            EXPECT_EQ((label->y() - 68 - 7) % 30, 0) << label->text().toStdString();
            captions << label->text();
        }
    }
    EXPECT_EQ(captions.size(), 8);
}

TEST_F(DialogTest, TabOrderFollowsTheTemplateAndSkipsDisabledArrows) {
    std::vector<QWidget*> order;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(order[0], Item(IDC_PAGE_NUMBER));
    EXPECT_EQ(order[1], Item(IDC_COMMON_COUNTS));
    EXPECT_EQ(order[2], Item(IDC_MEASURE_L_COUNTS));
    EXPECT_EQ(order[5], Item(IDC_UNLIKE_RATE));
}

struct RunCase {
    const char* name;
    int setRadio;
    int modelRadio;
    const char* common;
    const char* left;
    const char* right;
    const char* count;
    const char* rate;
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class DialogRun : public DialogTest, public testing::WithParamInterface<RunCase> {};

TEST_P(DialogRun, FillsFieldsEnablesArrowsAndDrawsPageZero) {
    const RunCase& c = GetParam();
    Click(c.setRadio);
    Click(c.modelRadio);
    Click(IDC_RUN);
    EXPECT_EQ(Text(IDC_COMMON_COUNTS).toStdString(), c.common);
    EXPECT_EQ(Text(IDC_MEASURE_L_COUNTS).toStdString(), c.left);
    EXPECT_EQ(Text(IDC_MEASURE_R_COUNTS).toStdString(), c.right);
    EXPECT_EQ(Text(IDC_UNLIKE_COUNT).toStdString(), c.count);
    EXPECT_EQ(Text(IDC_UNLIKE_RATE).toStdString(), c.rate);
    EXPECT_EQ(Text(IDC_PAGE_NUMBER), "0");
    EXPECT_TRUE(ArrowsEnabled());

    const int model = c.modelRadio == IDC_MODEL_HIDDEN ? kModelHidden : kModelQuantum;
    const int sets = c.setRadio == IDC_SETS_EXCLUDED ? 0 : 1;
    PictureFixture expected;
    RunWithPicture(expected.state, 1, {model, sets}, expected.Parts());
    EXPECT_EQ(Picture(), expected.picture.Surface());
    EXPECT_TRUE(SameAs(Shown(), expected.picture.Surface()));
}

INSTANTIATE_TEST_SUITE_P(SeedOne, DialogRun,
                         testing::Values(RunCase{"hidden_all", IDC_SETS_ALL, IDC_MODEL_HIDDEN,
                                                 "114 126 123 111 142 131 116 137", "321 314 365",
                                                 "333 328 339", "672", "0.67"},
                                         RunCase{"hidden_excluded", IDC_SETS_EXCLUDED,
                                                 IDC_MODEL_HIDDEN, "0 165 166 161 0 172 155 181",
                                                 "315 320 365", "331 336 333", "540", "0.54"},
                                         RunCase{"quantum", IDC_SETS_ALL, IDC_MODEL_QUANTUM, "",
                                                 "344 339 317", "325 302 373", "491", "0.49"}),
                         [](const testing::TestParamInfo<RunCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DialogTest, PagingWithinItsBounds) {
    Click(IDC_RUN);
    const PixelSurface page0 = Picture();
    Click(IDC_PREV_PAGE);  // "<" on page 0 does nothing
    EXPECT_EQ(Text(IDC_PAGE_NUMBER), "0");
    EXPECT_EQ(Picture(), page0);
    for (int p = 1; p <= 33; ++p) {
        Click(IDC_NEXT_PAGE);
    }
    EXPECT_EQ(Text(IDC_PAGE_NUMBER), "33");
    const PixelSurface page33 = Picture();
    Click(IDC_NEXT_PAGE);
    EXPECT_EQ(Text(IDC_PAGE_NUMBER), "33");
    EXPECT_EQ(Picture(), page33);
    EXPECT_TRUE(ArrowsEnabled());  // the ends of the range never disable an arrow

    PictureFixture expected;
    RunWithPicture(expected.state, 1, {kModelHidden, 0}, expected.Parts());
    ShowPage(expected.Parts(), 33, kModelHidden);
    EXPECT_EQ(page33, expected.picture.Surface());

    Click(IDC_PREV_PAGE);
    EXPECT_EQ(Text(IDC_PAGE_NUMBER), "32");
    for (int p = 32; p > 0; --p) {
        Click(IDC_PREV_PAGE);
    }
    EXPECT_EQ(Picture(), page0);
}

TEST_F(DialogTest, TimerDisablesArrowsWhenTheSetChoiceChanges) {
    Click(IDC_RUN);
    const QString common = Text(IDC_COMMON_COUNTS);
    const PixelSurface shown = Picture();
    Click(IDC_SETS_ALL);
    QTRY_VERIFY_WITH_TIMEOUT(ArrowsDisabled(), kTickWait);
    // The last run's results, page and picture stay.
    EXPECT_EQ(Text(IDC_COMMON_COUNTS), common);
    EXPECT_EQ(Text(IDC_PAGE_NUMBER), "0");
    EXPECT_EQ(Picture(), shown);
    Click(IDC_RUN);
    EXPECT_TRUE(ArrowsEnabled());
    QTest::qWait(250);
    EXPECT_TRUE(ArrowsEnabled());  // the options now match what the timer last saw
}

TEST_F(DialogTest, TimerEmptiesCommonCountsOnlyForTheQuantumModel) {
    Click(IDC_RUN);
    ASSERT_FALSE(Text(IDC_COMMON_COUNTS).isEmpty());
    Click(IDC_MODEL_QUANTUM);
    QTRY_VERIFY_WITH_TIMEOUT(ArrowsDisabled(), kTickWait);
    EXPECT_EQ(Text(IDC_COMMON_COUNTS), "");
    // Quantum runs leave it empty; going back to hidden variables keeps it empty
    // until the next run.
    Click(IDC_RUN);
    EXPECT_EQ(Text(IDC_COMMON_COUNTS), "");
    Click(IDC_MODEL_HIDDEN);
    QTRY_VERIFY_WITH_TIMEOUT(ArrowsDisabled(), kTickWait);
    EXPECT_EQ(Text(IDC_COMMON_COUNTS), "");
    Click(IDC_RUN);
    EXPECT_EQ(Text(IDC_COMMON_COUNTS), "0 165 166 161 0 172 155 181");
}

TEST_F(DialogTest, ChangeUndoneBeforeTheTickGoesUnnoticed) {
    Click(IDC_RUN);
    // No event loop runs between the two clicks, so no tick can see the change.
    Click(IDC_SETS_ALL);
    Click(IDC_SETS_EXCLUDED);
    QTest::qWait(250);
    EXPECT_TRUE(ArrowsEnabled());
}

TEST_F(DialogTest, RunBeforeTheTickUsesNewOptionsAndTheTickStillDisables) {
    Click(IDC_MODEL_QUANTUM);
    Click(IDC_RUN);
    EXPECT_EQ(Text(IDC_UNLIKE_COUNT), "491");
    EXPECT_TRUE(ArrowsEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(ArrowsDisabled(), kTickWait);
}

TEST_F(DialogTest, EnterClicksTheFocusedButton) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Text(IDC_UNLIKE_COUNT), "540");
    EXPECT_TRUE(window()->isVisible());
    Button(IDC_NEXT_PAGE)->setFocus();
    QTest::keyClick(Button(IDC_NEXT_PAGE), Qt::Key_Enter);
    EXPECT_EQ(Text(IDC_PAGE_NUMBER), "1");
    EXPECT_TRUE(window()->isVisible());
}

TEST_F(DialogTest, EnterOutsideAPushButtonEndsWithCommandOne) {
    Click(IDC_SETS_ALL);  // clicking a radio button gives it the focus
    ASSERT_EQ(QApplication::focusWidget(), Item(IDC_SETS_ALL));
    QTest::keyClick(Item(IDC_SETS_ALL), Qt::Key_Return);
    EXPECT_EQ(dlg->Result(), IDOK);
    EXPECT_FALSE(window()->isVisible());
}

TEST_F(DialogTest, EscapeAndCloseEndWithCommandTwo) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(dlg->Result(), IDCANCEL);
    EXPECT_FALSE(window()->isVisible());

    dlg = std::make_unique<CSimulatorDlg>();
    dlg->Create();
    window()->close();
    EXPECT_EQ(dlg->Result(), IDCANCEL);
    EXPECT_FALSE(window()->isVisible());
}

TEST_F(DialogTest, SystemMenuEndsWithTheAboutAndStatisticsItems) {
    const auto& items = dlg->GetSystemMenu(FALSE)->Items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].id, SC_CLOSE);
    EXPECT_EQ(items[1].flags, MF_SEPARATOR);
    EXPECT_EQ(items[2].id, IDM_ABOUTBOX);
    EXPECT_EQ(items[2].text, "Zavav のﾊﾞｰｼﾞｮﾝ情報(&A)...");
    EXPECT_EQ(items[3].id, IDM_STATISTICS);
    EXPECT_EQ(items[3].text, "統計(&S)...");
}

// Closes the next modal dialog with a key once it shows, and reports what it saw.
struct ModalProbe {
    QString title;
    QStringList texts;
    bool mainBlocked = false;
    bool centredOverOwner = false;
    bool focusOnOk = false;

    void CloseWith(Qt::Key key, QWidget* owner) {
        QTimer::singleShot(50, [this, key, owner] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) {
                return;
            }
            title = modal->windowTitle();
            for (QLabel* label : modal->findChildren<QLabel*>()) {
                if (!label->text().isEmpty()) {
                    texts << label->text();
                }
            }
            mainBlocked = !owner->isActiveWindow() || QApplication::activeModalWidget() != owner;
            const QPoint centre = modal->frameGeometry().center();
            centredOverOwner = (centre - owner->frameGeometry().center()).manhattanLength() <= 4;
            QWidget* target = modal->focusWidget() != nullptr ? modal->focusWidget() : modal;
            focusOnOk = qobject_cast<QPushButton*>(target) != nullptr;
            QTest::keyClick(target, key);
        });
    }
};

TEST_F(DialogTest, AboutBoxFromTheSystemMenuLeavesEverythingAsItWas) {
    Click(IDC_MODEL_QUANTUM);
    QTest::qWait(250);  // let a tick see the change before the run
    Click(IDC_RUN);
    const QString rate = Text(IDC_UNLIKE_RATE);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        ModalProbe probe;
        probe.CloseWith(key, window());
        dlg->SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX);
        EXPECT_EQ(probe.title, QString::fromUtf8("Zavavのﾊﾞｰｼﾞｮﾝ情報"));
        EXPECT_TRUE(probe.texts.contains("Zavav Version 1.0"))
            << probe.texts.join("|").toStdString();
        EXPECT_TRUE(probe.mainBlocked);
        EXPECT_TRUE(probe.centredOverOwner);
        EXPECT_TRUE(probe.focusOnOk);
    }
    EXPECT_TRUE(window()->isVisible());
    EXPECT_TRUE(Radio(IDC_MODEL_QUANTUM)->isChecked());
    EXPECT_EQ(Text(IDC_UNLIKE_RATE), rate);
    EXPECT_TRUE(ArrowsEnabled());
}

TEST_F(DialogTest, PictureSurvivesRepaints) {
    Click(IDC_RUN);
    const PixelSurface drawn = Picture();
    Item(IDC_PICTURE)->repaint();
    window()->repaint();
    EXPECT_TRUE(SameAs(Shown(), drawn));
    // A modal box over the picture and gone again takes nothing with it.
    ModalProbe probe;
    probe.CloseWith(Qt::Key_Escape, window());
    dlg->SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX);
    EXPECT_TRUE(SameAs(Shown(), drawn));
}

TEST_F(DialogTest, LegendStaysWhilePagingAndThroughQuantumRuns) {
    Click(IDC_RUN);
    EXPECT_EQ(Picture().At(9, 20), PixelSurface::kBlack);
    Click(IDC_NEXT_PAGE);
    EXPECT_EQ(Picture().At(9, 20), PixelSurface::kBlack);
    Click(IDC_MODEL_QUANTUM);
    Click(IDC_RUN);
    EXPECT_EQ(Picture().At(9, 20), PixelSurface::kBlack);
}

TEST_F(DialogTest, HelpKeyReachesTheApplicationsHelp) {
    ASSERT_NE(AfxGetApp(), nullptr);
    const int before = AfxGetApp()->HelpRequests();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(AfxGetApp()->HelpRequests(), before + 1);
    EXPECT_TRUE(window()->isVisible());
}

TEST_F(DialogTest, DragIconIsTheProgramIcon) {
    EXPECT_EQ(reinterpret_cast<HICON>(dlg->SendMessage(WM_QUERYDRAGICON)), LoadMainIcon());
    EXPECT_EQ(dlg->GetIcon(TRUE), LoadMainIcon());
    EXPECT_EQ(dlg->GetIcon(FALSE), LoadMainIcon());
    EXPECT_FALSE(window()->windowIcon().isNull());
}

}  // namespace
}  // namespace zavav
