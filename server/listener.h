#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include <QPointer>
#include <vector>

#include "server/connection_counts.h"
#include "server/limits.h"
#include "server/own_names.h"

class QTcpServer;
class QTcpSocket;
class QWebSocketServer;
class QSslConfiguration;

namespace zavav {

struct ListenerSettings {
    ServerDurations durations;
    std::filesystem::path site;  // the page's folder; may be missing
};

// One port: reads each request's head itself, serves the page's files, and hands a
// WebSocket upgrade for /game whose Host and Origin are the server's own to the
// socket server. Counts connections in all and per address, in memory only.
class Listener : public QObject {
    Q_OBJECT

  public:
    Listener(ListenerSettings settings, ConnectionCounts& counts, QWebSocketServer& sockets,
             QObject* parent = nullptr);
    ~Listener() override;

    // Starts listening; with `tls` set, HTTPS and WSS. Returns an empty string or why not.
    QString Listen(const QHostAddress& address, quint16 port, const QSslConfiguration* tls);
    quint16 Port() const;
    const OwnNames& Names() const { return *m_names; }

    // A generated file for a path the page's folder does not hold (the QR codes).
    using Generated = std::function<std::optional<std::pair<std::string, std::string>>(
        const std::string& path, const std::string& origin)>;
    void SetGenerated(Generated generated) { m_generated = std::move(generated); }

    // A WebSocket was made of this handed-over socket: its count goes with the
    // WebSocket from now on. Returns its address key; empty when it was not handed over.
    std::string Claim(QTcpSocket* socket);

  private:
    void Accept();
    void Admit(QTcpSocket* socket);
    void ReadHead(QTcpSocket* socket);
    void Answer(QTcpSocket* socket, const std::string& response, const char* why);
    std::string ServeFile(const std::string& target, bool withBody, const std::string& origin);
    void Hand(QTcpSocket* socket);
    void SweepHanded();

    // A socket handed to the socket server and not yet a WebSocket. Once handed, its
    // own signals are no longer ours (the socket server takes them all).
    struct Handed {
        QPointer<QTcpSocket> socket;
        std::string address;
        qint64 since = 0;
    };

    ListenerSettings m_settings;
    ConnectionCounts& m_counts;
    QWebSocketServer& m_sockets;
    QTcpServer* m_server = nullptr;
    std::optional<OwnNames> m_names;
    std::filesystem::path m_site;  // canonical, or empty
    Generated m_generated;
    std::unordered_map<QTcpSocket*, QMetaObject::Connection> m_releases;
    std::vector<Handed> m_handed;
};

// A line on the server's log (standard error). Never with a client's address.
void LogLine(const std::string& line);

}  // namespace zavav
