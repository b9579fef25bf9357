/*
 * Keeps a single help window for the whole program and creates it on the first request. Later
 * requests reuse it, switching its language and bringing it to the front; once it is deleted, the
 * next request builds a new one.
 */
#include "help/show_help.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "help/help_window.h"
#include "platform/translation.h"

namespace zavav {

namespace {

// QPointer turns null by itself when the window is deleted, so a stale pointer is never handed
// out.
QPointer<HelpWindow> g_helpWindow;

// Wide enough for the pictures of the main window (1110 pixels), and never
// larger than the screen.
void PlaceOnScreen(HelpWindow& window, QWidget* asker) {
    QScreen* screen = asker != nullptr ? asker->screen() : QGuiApplication::primaryScreen();
    const QRect available =
        screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    // An available area of 1280 by 800 gives 1152 by 720; one of 1920 by 1040 gives the full 1200
    // by 760.
    const QSize size(std::min(1200, available.width() * 9 / 10),
                     std::min(760, available.height() * 9 / 10));
    window.resize(size);
    window.move(available.center() - QPoint(size.width() / 2, size.height() / 2));
}

}  // namespace

HelpWindow* ShowHelp() {
    return ShowHelp(InterfaceLanguage());
}

HelpWindow* ShowHelp(UiLanguage language) {
    QWidget* asker = QApplication::activeWindow();
    if (g_helpWindow == nullptr) {
        g_helpWindow = new HelpWindow(language);
        PlaceOnScreen(*g_helpWindow, asker);
    } else {
        g_helpWindow->SetLanguage(language);
    }
    if (asker != nullptr && asker != g_helpWindow && !asker->windowIcon().isNull()) {
        g_helpWindow->setWindowIcon(asker->windowIcon());  // the program's icon
    }
    // show() alone would leave a minimized window minimized.
    if (g_helpWindow->isMinimized()) {
        g_helpWindow->showNormal();
    } else {
        g_helpWindow->show();
    }
    g_helpWindow->raise();
    g_helpWindow->activateWindow();
    return g_helpWindow;
}

HelpWindow* ShowHelpAt(const QString& section) {
    HelpWindow* window = ShowHelp();
    window->ShowSection(section);
    return window;
}

HelpWindow* CurrentHelpWindow() {
    return g_helpWindow;
}

void CloseHelp() {
    delete g_helpWindow;
}

}  // namespace zavav
