// Start-up and click-to-picture figures of the desktop program, against a bare
// Qt dialog of the same size built the same way. Run under a real X server:
//   startup-probe zavav|bare     start, show the first window, exit (time it with hyperfine)
//   startup-probe clicks N       median time from a click on the run button to the
//                                picture repainted, over N clicks
#include <sys/resource.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "dialog/resource.h"
#include "dialog/simulator_dlg.h"

namespace {

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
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
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        return 1;
    }
    std::printf("bare peak %ld kB\n", PeakKilobytes());
    return 0;
}

int ShowZavav() {
    zavav::CSimulatorDlg dialog;
    dialog.Create();
    if (!QTest::qWaitForWindowExposed(dialog.Widget())) {
        return 1;
    }
    std::printf("zavav peak %ld kB\n", PeakKilobytes());
    return 0;
}

int TimeClicks(int count) {
    zavav::CSimulatorDlg dialog;
    dialog.Create();
    if (!QTest::qWaitForWindowExposed(dialog.Widget())) {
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
