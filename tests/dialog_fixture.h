#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/tool_windows.h"
#include "dialog/resource.h"
#include "dialog/simulator_dlg.h"
#include "picture/layout.h"
#include "tests/picture_fixture.h"

namespace zavav {

// How long a test waits for the main dialog's 100 ms option timer to tick on its own:
// a loaded machine may deliver a tick late, and the wait ends when the tick comes.
// Every other test delivers its ticks with Tick(). (QTest::qWaitFor, not QTRY_: those
// report to QTest, which these GoogleTest cases do not run, so their timeouts passed
// silently.)
inline constexpr int kTickWait = 5000;

// Calls act(modal) once a modal dialog is up, however late a loaded machine shows
// it; the tests call this just before the command that opens the dialog.
template <typename Act>
void WhenModalShows(Act act) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act]() mutable {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start();
}

// Accepts every message box that shows while it lives and keeps the first text.
// The dialog's option timer reads the controls as well, so a read that fails may
// bring its box up again, nested, before the first one is answered.
class MessageBoxCloser {
  public:
    MessageBoxCloser() {
        m_timer.callOnTimeout([this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                if (m_first.isNull()) {
                    m_first = box->text();
                }
                box->accept();
            }
        });
        m_timer.start(20);
    }
    const QString& First() const { return m_first; }

  private:
    QTimer m_timer;
    QString m_first;
};

inline uint32_t g_testSeed = 1;
inline uint32_t TestSeed() {
    return g_testSeed;
}

// The real main dialog on the offscreen platform, with the run's seed injected and
// the program's tool windows in its system menu.
class DialogTest : public testing::Test {
  protected:
    void SetUp() override {
        g_testSeed = 1;
        dlg = std::make_unique<CSimulatorDlg>();
        dlg->SetSeedClock(TestSeed);
        tools.AddTo(*dlg);
        ASSERT_TRUE(dlg->Create());
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    }
    void TearDown() override { dlg.reset(); }

    QWidget* window() { return dlg->Widget(); }
    QWidget* Item(int id) { return dlg->GetDlgItem(id)->Widget(); }
    QPushButton* Button(int id) { return static_cast<QPushButton*>(Item(id)); }
    QLineEdit* Edit(int id) { return static_cast<QLineEdit*>(Item(id)); }
    QRadioButton* Radio(int id) { return static_cast<QRadioButton*>(Item(id)); }
    QString Text(int id) { return Edit(id)->text(); }
    void Click(int id) { QTest::mouseClick(Item(id), Qt::LeftButton); }
    bool ArrowsEnabled() {
        return Button(IDC_PREV_PAGE)->isEnabled() && Button(IDC_NEXT_PAGE)->isEnabled();
    }
    bool ArrowsDisabled() {
        return !Button(IDC_PREV_PAGE)->isEnabled() && !Button(IDC_NEXT_PAGE)->isEnabled();
    }
    const PixelSurface& PicturePixels() {
        return dlg->GetDlgItem(IDC_PICTURE)->DrawingSurface()->Pixels();
    }
    // One tick of the option timer, delivered now rather than waited for.
    void Tick() { dlg->SendMessage(WM_TIMER, kOptionTimer); }
    // What the picture control shows on the screen right now.
    QImage Shown() {
        return Item(IDC_PICTURE)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    static bool SameAs(const QImage& image, const PixelSurface& surface) {
        if (image.width() != surface.Width() || image.height() != surface.Height()) {
            return false;
        }
        for (int y = 0; y < surface.Height(); ++y) {
            for (int x = 0; x < surface.Width(); ++x) {
                if (image.pixel(x, y) != surface.At(x, y)) {
                    return false;
                }
            }
        }
        return true;
    }

    ToolWindows tools;
    std::unique_ptr<CSimulatorDlg> dlg;
};

}  // namespace zavav
