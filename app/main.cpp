#include <CLI/CLI.hpp>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

#include "platform/win_app.h"
#include "version.h"

namespace {

// The toolkit ends the process with abort() when it cannot reach a display;
// say so in one line and leave with status 1 instead of dumping core.
void OnQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        const QString first = message.section('\n', 0, 0);
        std::fprintf(stderr, "zavav: cannot open a display (%s); run it in a desktop session "
                             "or under Xvfb (xvfb-run zavav)\n",
                     first.toLocal8Bit().constData());
        std::fflush(stderr);
        _exit(1);
    }
    if (type != QtDebugMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
}

bool HasDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && *platform != '\0') {
        return true;  // the user chose a platform (offscreen, vnc, ...)
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Zavav: a simulator of the three-setting Bell experiment.", "zavav"};
    cli.set_version_flag("--version", std::string("Zavav ") + zavav::kVersion);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << "Zavav " << zavav::kVersion << '\n';
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "zavav: " << e.what() << " (zavav takes only --help and --version)\n";
        return 2;
    }

    if (!HasDisplay()) {
        std::cerr << "zavav: no display found: set DISPLAY to an X server, or run it under "
                     "Xvfb (xvfb-run zavav)\n";
        return 1;
    }
    qInstallMessageHandler(OnQtMessage);
    return zavav::AfxWinMain(argc, argv);
}
