#include <unistd.h>
#include <xcb/xcb.h>
#include <CLI/CLI.hpp>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/command_line.h"
#include "platform/win_app.h"
#include "version.h"

namespace {

// The toolkit ends the process with abort() when it cannot reach a display;
// say so in one line and leave with status 1 instead of dumping core.
void OnQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        const QString first = message.section('\n', 0, 0);
        std::fprintf(stderr,
                     "zavav: cannot open a display (%s); run it in a desktop session "
                     "or under Xvfb (xvfb-run zavav)\n",
                     first.toLocal8Bit().constData());
        std::fflush(stderr);
        _exit(1);
    }
    if (type != QtDebugMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
}

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Empty when a display can be had, else the one line that says why not.
std::string DisplayProblem() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (Set("QT_QPA_PLATFORM") && std::string(platform) != "xcb") {
        return {};  // the user chose a platform (wayland, offscreen, vnc, ...)
    }
    if (!Set("DISPLAY")) {
        if (Set("WAYLAND_DISPLAY") && !Set("QT_QPA_PLATFORM")) {
            return {};
        }
        return "zavav: no display found: set DISPLAY to an X server, or run it under Xvfb "
               "(xvfb-run zavav)";
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed) {
        return std::string("zavav: cannot open display ") + std::getenv("DISPLAY") +
               ": check DISPLAY, or run it under Xvfb (xvfb-run zavav)";
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Zavav: a simulator of the three-setting Bell experiment.", "zavav"};
    cli.set_version_flag("--version", std::string("Zavav ") + zavav::kVersion);
    std::string language;
    zavav::AddLanguageOption(cli, language);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        zavav::ApplyLanguageOption(language);
        std::cout << zavav::HelpText(cli);
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << "Zavav " << zavav::kVersion << '\n';
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "zavav: " << e.what()
                  << " (zavav takes only --help, --version and --lang ja|en)\n";
        return 2;
    }

    if (const std::string problem = DisplayProblem(); !problem.empty()) {
        std::cerr << problem << '\n';
        return 1;
    }
    zavav::ApplyLanguageOption(language);
    qInstallMessageHandler(OnQtMessage);
    return zavav::AfxWinMain(argc, argv);
}
