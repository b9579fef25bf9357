// Start-up and click-to-picture figures of the desktop program, against a bare
// Qt dialog of the same size built the same way. Run under a real X server:
//   startup-probe zavav|bare|bare-text  start, paint the first frame, exit
//   startup-probe pairs N               starts zavav and bare-text alternately N times
//                                       each; their median times to the first frame
//                                       and the ratio of the medians
//   startup-probe clicks N              median time from a click on the run button to
//                                       the picture repainted, over N clicks
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/tool_windows.h"
#include "dialog/resource.h"
#include "dialog/simulator_dlg.h"
#include "platform/translation.h"

namespace {

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Returns once the window is exposed and the event that exposed it, in which the
// widgets paint their first frame, is handled; false after ten seconds without.
// (QTest::qWaitForWindowExposed sleeps 10 ms between looks, too coarse here.)
class FirstFrame : public QObject {
  public:
    explicit FirstFrame(QWidget* widget) : m_window(widget->windowHandle()) {
        m_window->installEventFilter(this);
    }
    bool Wait() {
        QTimer::singleShot(10000, &m_loop, [this] { m_loop.exit(1); });
        return m_loop.exec() == 0;
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, &m_loop, [this] { m_loop.exit(m_window->isExposed() ? 0 : 1); });
        }
        return false;
    }

  private:
    QWindow* m_window;
    QEventLoop m_loop;
    bool m_seen = false;
};

// The start is measured up to the first frame: the tearing down is left out.
int ExitNow() {
    std::fflush(stdout);
    _exit(0);
}

int ShowBare(bool withText) {
    QDialog dialog;
    dialog.setFixedSize(1110, 522);
    dialog.setWindowTitle("bare");
    if (withText) {
        QFont font("IPAPGothic");
        font.setPixelSize(12);
        dialog.setFont(font);
        auto* label = new QLabel(QString::fromUtf8("異スピンの出現回数"), &dialog);
        label->move(10, 10);
    }
    dialog.show();
    if (!FirstFrame(&dialog).Wait()) {
        return 1;
    }
    std::printf("bare peak %ld kB\n", PeakKilobytes());
    return ExitNow();
}

// What the program does before its first frame: its language, the tool windows'
// items in the system menu, the main dialog.
int ShowZavav() {
    zavav::InstallTranslation();
    zavav::ToolWindows tools;
    zavav::CSimulatorDlg dialog;
    tools.AddTo(dialog);
    dialog.Create();
    if (!FirstFrame(dialog.Widget()).Wait()) {
        return 1;
    }
    std::printf("zavav peak %ld kB\n", PeakKilobytes());
    return ExitNow();
}

// Microseconds from starting the probe in the given mode until it exits, or -1.
double TimeStart(const char* self, const char* mode) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execl(self, self, mode, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int TimePairs(const char* self, int count) {
    std::vector<double> zavav;
    std::vector<double> bare;
    for (int i = 0; i < count; ++i) {
        zavav.push_back(TimeStart(self, "zavav"));
        bare.push_back(TimeStart(self, "bare-text"));
        if (zavav.back() < 0 || bare.back() < 0) {
            std::fprintf(stderr, "startup-probe: a start failed\n");
            return 1;
        }
    }
    const double z = Median(zavav);
    const double b = Median(bare);
    std::printf(
        "first frame: zavav median %.1f ms, bare-text median %.1f ms, ratio %.3f (%d pairs)\n",
        z / 1000, b / 1000, z / b, count);
    return 0;
}

int TimeClicks(int count) {
    zavav::CSimulatorDlg dialog;
    dialog.Create();
    if (!FirstFrame(dialog.Widget()).Wait()) {
        return 1;
    }
    QWidget* run = dialog.GetDlgItem(zavav::IDC_RUN)->Widget();
    QWidget* picture = dialog.GetDlgItem(zavav::IDC_PICTURE)->Widget();
    std::vector<double> micros;
    for (int i = 0; i < count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseClick(run, Qt::LeftButton);
        picture->repaint();  // the picture on the screen, not only in its surface
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        QTest::qWait(5);
    }
    std::sort(micros.begin(), micros.end());
    std::printf("click to picture: median %.0f us, min %.0f us, max %.0f us (%d clicks)\n",
                micros[micros.size() / 2], micros.front(), micros.back(), count);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "pairs") == 0) {
        return TimePairs(argv[0], std::max(1, std::atoi(argv[2])));
    }
    QApplication app(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "bare") == 0) {
        return ShowBare(false);
    }
    if (argc >= 2 && std::strcmp(argv[1], "bare-text") == 0) {
        return ShowBare(true);
    }
    if (argc >= 3 && std::strcmp(argv[1], "clicks") == 0) {
        return TimeClicks(std::atoi(argv[2]));
    }
    return ShowZavav();
}
