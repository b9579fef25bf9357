#pragma once

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrl>
#include <QWebSocket>
#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace zavav {

using Json = nlohmann::json;

// The longest any condition may take before a test fails; the tests wait on the
// condition, and only a fault makes them wait this long.
inline constexpr int kPatienceMs = 30000;

// Runs the event loop until `done`, or fails after kPatienceMs.
inline bool WaitFor(const std::function<bool()>& done, int limitMs = kPatienceMs) {
    const QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// A real zavav-server on a free port with its own database, in English.
class ServerProcess {
  public:
    struct Settings {
        std::string db;
        std::string web;
        std::vector<std::string> arguments;
        std::string durations;  // ZAVAV_SERVER_TEST_DURATIONS
        bool unlimited = false;
    };

    explicit ServerProcess(const Settings& settings) { Start(settings); }
    ~ServerProcess() { Stop(); }

    void Start(const Settings& settings) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LANGUAGE", "en");
        environment.insert("LC_ALL", "C.UTF-8");
        if (!settings.durations.empty()) {
            environment.insert("ZAVAV_SERVER_TEST_DURATIONS",
                               QString::fromStdString(settings.durations));
        }
        if (settings.unlimited) {
            environment.insert("ZAVAV_SERVER_TEST_UNLIMITED", "1");
        }
        m_process.setProcessEnvironment(environment);
        // The server's log goes with the test's output, for a failure's reader.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments = {"--port", "0", "--db", QString::fromStdString(settings.db)};
        if (!settings.web.empty()) {
            arguments << "--web" << QString::fromStdString(settings.web);
        }
        for (const std::string& argument : settings.arguments) {
            arguments << QString::fromStdString(argument);
        }
        m_out.clear();
        QObject::connect(&m_process, &QProcess::finished,
                         [this](int code, QProcess::ExitStatus status) {
                             if (status == QProcess::CrashExit && !m_killed) {
                                 ADD_FAILURE() << "zavav-server crashed (" << code << ")";
                             }
                         });
        m_process.start(ZAVAV_SERVER_PATH, arguments);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput,
                         [this] { m_out += m_process.readAllStandardOutput().toStdString(); });
        started = WaitFor([this] {
                      return m_out.find("A room idle") != std::string::npos ||
                             m_process.state() == QProcess::NotRunning;
                  }) &&
                  m_process.state() == QProcess::Running;
        const QString out = QString::fromStdString(m_out);
        port =
            static_cast<quint16>(QRegularExpression("port (\\d+)").match(out).captured(1).toUInt());
        code = QRegularExpression("Join: .*#join=([A-Z0-9]{6})\\n")
                   .match(out)
                   .captured(1)
                   .toStdString();
        token = QRegularExpression("token=([0-9a-f]{32})").match(out).captured(1).toStdString();
    }

    // Ends it as SIGKILL would, with nothing tidied.
    void Kill() {
        m_killed = true;
        m_process.kill();
        m_process.waitForFinished(kPatienceMs);
    }
    void Stop() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(kPatienceMs)) {
                Kill();
            }
        }
    }
    std::string Errors() { return "(its log is above)"; }
    const std::string& Out() const { return m_out; }
    QString Base() const { return QString("http://127.0.0.1:%1").arg(port); }
    QUrl GameUrl() const { return QUrl(QString("ws://127.0.0.1:%1/game").arg(port)); }
    QString Origin() const { return Base(); }

    bool started = false;
    quint16 port = 0;
    std::string code;
    std::string token;

  private:
    QProcess m_process;
    std::string m_out;
    bool m_killed = false;
};

// A real WebSocket client that keeps every message it receives.
class GameClient {
  public:
    explicit GameClient(const QString& origin) : m_socket(origin) {
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            inbox.push_back(Json::parse(text.toStdString(), nullptr, false));
        });
        QObject::connect(&m_socket, &QWebSocket::disconnected, [this] {
            closed = true;
            closeCode = m_socket.closeCode();
        });
    }

    bool Open(const QUrl& url) {
        m_socket.open(url);
        return WaitFor([this] {
                   return m_socket.state() == QAbstractSocket::ConnectedState || closed;
               }) &&
               !closed;
    }
    void Send(const Json& message) { SendText(message.dump()); }
    void SendText(const std::string& text) {
        m_socket.sendTextMessage(QString::fromStdString(text));
    }
    void SendBinary(const QByteArray& bytes) { m_socket.sendBinaryMessage(bytes); }

    // The first message of `type` not yet taken, waited for; those before it stay.
    std::optional<Json> Take(const std::string& type) {
        std::optional<Json> found;
        WaitFor([&] {
            for (auto it = inbox.begin(); it != inbox.end(); ++it) {
                if (it->is_object() && (*it)["type"] == type) {
                    found = *it;
                    inbox.erase(it);
                    return true;
                }
            }
            return closed;
        });
        return found;
    }
    bool WaitClosed() {
        return WaitFor([this] { return closed; });
    }
    QWebSocket& Socket() { return m_socket; }

    std::deque<Json> inbox;
    bool closed = false;
    int closeCode = 0;

  private:
    QWebSocket m_socket;
};

// A raw request and whatever the server answers, until it closes.
inline std::string RawRequest(quint16 port, const std::string& request) {
    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", port);
    if (!socket.waitForConnected(kPatienceMs)) {
        return "";
    }
    socket.write(request.data(), static_cast<qint64>(request.size()));
    std::string answer;
    WaitFor([&] {
        answer += socket.readAll().toStdString();
        return socket.state() == QAbstractSocket::UnconnectedState;
    });
    answer += socket.readAll().toStdString();
    return answer;
}

inline int StatusOf(const std::string& answer) {
    return answer.size() > 12 ? std::atoi(answer.substr(9, 3).c_str()) : 0;
}

}  // namespace zavav
