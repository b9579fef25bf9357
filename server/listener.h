#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "server/limits.h"
#include "server/own_names.h"

class QTcpServer;
class QTcpSocket;
class QWebSocketServer;
class QSslConfiguration;

namespace zavav {

struct ListenerSettings {
    size_t perAddress = kDefaultPerAddress;
    bool unlimited = false;  // the benchmark's setting: no per-address cap
    ServerDurations durations;
    std::filesystem::path site;  // the page's folder; may be missing
};

// One port: reads each request's head itself, serves the page's files, and hands a
// WebSocket upgrade for /game whose Host and Origin are the server's own to the
// socket server. Counts connections in all and per address, in memory only.
class Listener : public QObject {
    Q_OBJECT

  public:
    Listener(ListenerSettings settings, QWebSocketServer& sockets, QObject* parent = nullptr);
    ~Listener() override;

    // Starts listening; with `tls` set, HTTPS and WSS. Returns an empty string or why not.
    QString Listen(const QHostAddress& address, quint16 port, const QSslConfiguration* tls);
    quint16 Port() const;
    const OwnNames& Names() const { return *m_names; }

    // A generated file for a path the page's folder does not hold (the QR codes).
    using Generated = std::function<std::optional<std::pair<std::string, std::string>>(
        const std::string& path, const std::string& origin)>;
    void SetGenerated(Generated generated) { m_generated = std::move(generated); }

    size_t Connections() const { return m_total; }

  private:
    void Accept();
    void Admit(QTcpSocket* socket);
    void ReadHead(QTcpSocket* socket);
    void Answer(QTcpSocket* socket, const std::string& response, const char* why);
    std::string ServeFile(const std::string& target, bool withBody, const std::string& origin);

    ListenerSettings m_settings;
    QWebSocketServer& m_sockets;
    QTcpServer* m_server = nullptr;
    std::optional<OwnNames> m_names;
    std::filesystem::path m_site;  // canonical, or empty
    Generated m_generated;
    size_t m_total = 0;
    std::unordered_map<std::string, size_t> m_perAddress;
};

// A line on the server's log (standard error). Never with a client's address.
void LogLine(const std::string& line);

}  // namespace zavav
