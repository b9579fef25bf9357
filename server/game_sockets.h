#pragma once

#include <QObject>
#include <QWebSocketProtocol>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/connection_counts.h"
#include "server/limits.h"
#include "server/rate_limits.h"

class QTcpSocket;
class QTimer;
class QWebSocket;
class QWebSocketServer;

namespace zavav {

using ClientId = uint64_t;

// What the game side hears of the sockets.
class SocketEvents {
  public:
    virtual ~SocketEvents() = default;
    // `trusted`: the client may act as a teacher (it is on this machine, or TLS is on).
    virtual void Opened(ClientId client, const std::string& address, bool trusted) = 0;
    virtual void Received(ClientId client, std::string_view text) = 0;
    virtual void Closed(ClientId client) = 0;
};

// The game's WebSockets after their upgrade: each message's size, the rate of
// messages, pings and silence, binary frames. Hands text messages on and sends what
// it is given; decides nothing about the game.
class GameSockets : public QObject {
    Q_OBJECT

  public:
    GameSockets(const ServerDurations& durations, bool unlimited, bool tls,
                ConnectionCounts& counts, QObject* parent = nullptr);
    ~GameSockets() override;

    QWebSocketServer& Server() { return *m_server; }
    void SetEvents(SocketEvents* events) { m_events = events; }
    // Who counted a connection's TCP socket before it became a WebSocket: it hands
    // the count over (the address key).
    using Claim = std::function<std::string(QTcpSocket*)>;
    void SetClaim(Claim claim) { m_claim = std::move(claim); }

    void Send(ClientId client, const std::string& text);
    void Close(ClientId client, QWebSocketProtocol::CloseCode code, const char* reason);
    // After the client showed a teacher's token: its messages may be larger.
    void AllowTeacherMessages(ClientId client);
    size_t Open() const { return m_clients.size(); }

  private:
    struct Client;
    void Adopt();
    void Remove(ClientId client);
    void Beat();

    ServerDurations m_durations;
    bool m_unlimited;
    bool m_tls;
    ConnectionCounts& m_counts;
    Claim m_claim;
    QWebSocketServer* m_server;
    QTimer* m_heartbeat;
    SocketEvents* m_events = nullptr;
    ClientId m_next = 1;
    std::unordered_map<ClientId, std::unique_ptr<Client>> m_clients;
};

int64_t NowMs();

}  // namespace zavav
