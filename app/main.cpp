#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <CLI/CLI.hpp>
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/simulator_app.h"
#include "language/human_words.h"
#include "language/refusal_words.h"
#include "language/ui_language.h"
#include "language/user_text.h"
#include "platform/win_app.h"
#include "version.h"

namespace {

// The language of the program's refusals, known before the toolkit starts.
zavav::UiLanguage g_language = zavav::UiLanguage::kJapanese;

// "zavav: " and a refusal made in English, said as the tool says its own: in the
// interface language by the one catalogue of refusals, escaped and on one line.
void Refuse(std::string_view english, const zavav::HumanText* note = nullptr) {
    std::cerr << "zavav: " << zavav::ErrorIn(english, g_language)
              << (note != nullptr ? note->In(g_language) : "") << '\n';
}

// Until the toolkit has its platform and first window, what it says is held back: when the
// platform cannot start, the first thing it said is the reason, and one line
// with that reason is all the user gets.
bool g_platformReady = false;
std::vector<std::string> g_heldBack;

// Once the event loop runs, the first window stands and the platform works.
void OnApplicationStarted() {
    QTimer::singleShot(0, [] {
        g_platformReady = true;
        for (const std::string& line : g_heldBack) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
        g_heldBack.clear();
    });
}
Q_COREAPP_STARTUP_FUNCTION(OnApplicationStarted)

// The toolkit ends the process with abort() when it cannot start its platform;
// say so in one line and leave with status 1 instead of dumping core.
void OnQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    const std::string first = message.section('\n', 0, 0).toLocal8Bit().toStdString();
    if (type == QtFatalMsg) {
        // The toolkit's last word is often only that no plugin would start; the
        // line before it says why.
        const bool generic = first.rfind("This application failed to start", 0) == 0;
        const std::string reason = generic && !g_heldBack.empty() ? g_heldBack.back() : first;
        Refuse("cannot start the window system (" + reason +
               "); run it in a desktop session or under Xvfb (xvfb-run zavav)");
        std::cerr.flush();
        _exit(1);
    }
    if (type == QtDebugMsg) {
        return;
    }
    if (!g_platformReady) {
        g_heldBack.push_back(first);
        return;
    }
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// Whether the environment variable is set to something other than nothing.
bool IsSetAndNotEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

std::string Env(const char* name) {
    return IsSetAndNotEmpty(name) ? std::getenv(name) : "";
}

// The platform plugins installed, by the names QT_QPA_PLATFORM takes.
bool PlatformInstalled(const std::string& name) {
    QStringList folders = {QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms"};
    for (const QString& path :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(':', Qt::SkipEmptyParts)) {
        folders << path + "/platforms";
    }
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM_PLUGIN_PATH")) {
        folders << qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    }
    // Every Wayland plugin (libqwayland-egl.so, libqwayland-generic.so) takes "wayland".
    const QString file = QString::fromStdString("libq" + name);
    const bool wayland = name == "wayland";
    for (const QString& folder : folders) {
        for (const QString& entry : QDir(folder).entryList(QDir::Files)) {
            if (entry == file + ".so" || (wayland && entry.startsWith("libqwayland"))) {
                return true;
            }
        }
    }
    return false;
}

// Empty when a Wayland compositor answers at WAYLAND_DISPLAY, else the reason.
std::string WaylandProblem() {
    const std::string name =
        IsSetAndNotEmpty("WAYLAND_DISPLAY") ? Env("WAYLAND_DISPLAY") : "wayland-0";
    const std::string path = name.front() == '/' ? name : Env("XDG_RUNTIME_DIR") + "/" + name;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return "cannot connect to the Wayland display " + zavav::ShownUserText(name) +
               ": the path is too long";
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected =
        fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    const int error = errno;
    if (fd >= 0) {
        close(fd);
    }
    if (connected) {
        return {};
    }
    return "cannot connect to the Wayland display " + zavav::ShownUserText(name) + ": " +
           std::strerror(error);
}

// Empty when the X server at DISPLAY answers, else the reason.
std::string XProblem() {
    if (!IsSetAndNotEmpty("DISPLAY")) {
        return "no display found: set DISPLAY to an X server";
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return "cannot open display " + zavav::ShownUserText(Env("DISPLAY")) + ": check DISPLAY";
    }
    // Kept open while the program runs: an X server resets when its last client
    // leaves (Xvfb and xvfb-run do by default), and the toolkit's connection, made
    // a moment later, would then fail now and again.
    static xcb_connection_t* const kept = connection;
    (void)kept;
    return {};
}

// Checked before the toolkit starts, which would say the same in several lines.
// Empty when a window system can be had, else why not, in English for Refuse.
std::string DisplayProblem() {
    const std::string hint = ", or run it under Xvfb (xvfb-run zavav)";
    if (IsSetAndNotEmpty("QT_QPA_PLATFORM")) {
        // "name:options", or a list of names to try in turn: the first decides.
        const std::string chosen = Env("QT_QPA_PLATFORM");
        const std::string name = chosen.substr(0, chosen.find_first_of(":;"));
        if (!PlatformInstalled(name)) {
            return "QT_QPA_PLATFORM names '" + zavav::ShownUserText(name) +
                   "', which is not an installed platform plugin (xcb, wayland, offscreen, ...)";
        }
        if (name == "xcb") {
            const std::string x = XProblem();
            return x.empty() ? x : x + hint;
        }
        if (name == "wayland") {
            const std::string w = WaylandProblem();
            return w.empty() ? w : w + hint;
        }
        return {};  // offscreen, vnc, ...: the user knows what was chosen
    }
    // Unchosen, the toolkit tries Wayland first where WAYLAND_DISPLAY is set,
    // then X; a Wayland session that cannot be had falls back to X here, quietly.
    if (IsSetAndNotEmpty("WAYLAND_DISPLAY") || Env("XDG_SESSION_TYPE") == "wayland") {
        const std::string w = WaylandProblem();
        if (w.empty() && PlatformInstalled("wayland")) {
            return {};
        }
        const std::string x = XProblem();
        if (x.empty()) {
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            return {};
        }
        const std::string reason =
            w.empty() ? "the Qt Wayland platform plugin is not installed (qt6-wayland)" : w;
        return reason + "; and " + x + hint;
    }
    const std::string x = XProblem();
    return x.empty() ? x : x + hint;
}

// After a refusal of the command line.
constexpr zavav::HumanText kOnlyOptions{
    " (zavav が受け付けるのは --help、--version、--lang ja|en、--open NAME だけです)",
    " (zavav takes only --help, --version, --lang ja|en and --open NAME)"};

}  // namespace

int main(int argc, char** argv) {
    // Known before the parser, whose refusal speaks it too.
    g_language = zavav::LanguageAsked(argc, argv);
    CLI::App cli{"Zavav: a simulator of the three-setting Bell experiment.", "zavav"};
    cli.set_version_flag("--version", std::string("Zavav ") + zavav::kVersion);
    std::string language;
    zavav::AddLanguageOption(cli, language);
    std::string tool;
    zavav::AddOpenOption(cli, tool);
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
        Refuse(zavav::ParserRefusal(e.what(), argc, argv), &kOnlyOptions);
        return 2;
    }

    if (const std::string problem = DisplayProblem(); !problem.empty()) {
        Refuse(problem);
        return 1;
    }
    zavav::ApplyLanguageOption(language);
    qInstallMessageHandler(OnQtMessage);
    zavav::theApp.SetToolAtStart(tool);
    return zavav::AfxWinMain(argc, argv);
}
