/*
 * Takes upgraded WebSockets from the socket server, gives each a numeric id and passes its text
 * messages and its end to the registered listener. Signal handlers keep the id, not a pointer, and
 * look it up in m_clients on every call, so a late signal for a removed client finds nothing.
 * Adopt makes the entry and Remove alone erases it, gives back its address count and reports it
 * closed. Close only starts the closing handshake; the entry stays until the socket disconnects or
 * Beat drops it for silence.
 */
#include "server/game_sockets.h"

#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <chrono>

#include "server/listener.h"
#include "server/own_names.h"

namespace zavav {

// The steady clock does not jump when the system time is changed, so differences measure silence
// and rates reliably. The value is no time of day.
int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct GameSockets::Client {
    QWebSocket* socket = nullptr;
    MessageBucket bucket;
    // When the last text message or pong arrived; Beat measures silence from here.
    int64_t heard = 0;
    int64_t pinged = 0;
    // Set by Close: from then on the client's texts are ignored, nothing more is sent to it and it
    // gets no pings.
    bool closing = false;
    std::string counted;  // the address key its connection is counted under
};

GameSockets::GameSockets(const ServerDurations& durations, bool unlimited, bool tls,
                         ConnectionCounts& counts, QObject* parent)
    : QObject(parent),
      m_durations(durations),
      m_unlimited(unlimited),
      m_tls(tls),
      m_counts(counts),
      m_server(new QWebSocketServer(QStringLiteral("zavav-server"), QWebSocketServer::NonSecureMode,
                                    this)),
      m_heartbeat(new QTimer(this)) {
    m_server->setHandshakeTimeout(static_cast<int>(m_durations.handshake.count()));
    m_server->setMaxPendingConnections(static_cast<int>(kMaxConnections));
    connect(m_server, &QWebSocketServer::newConnection, this, &GameSockets::Adopt);
    // A beat often enough to notice silence within a tenth of its limit.
    m_heartbeat->setInterval(std::max<int64_t>(
        10, std::min(m_durations.ping.count(), m_durations.silence.count() / 10)));
    connect(m_heartbeat, &QTimer::timeout, this, &GameSockets::Beat);
    m_heartbeat->start();
}

GameSockets::~GameSockets() {
    // The sockets are children of this object and are deleted after m_clients is gone, so a
    // disconnected signal sent then must no longer reach Remove.
    for (auto& [id, client] : m_clients) {
        client->socket->disconnect(this);
    }
}

void GameSockets::Adopt() {
    while (QWebSocket* socket = m_server->nextPendingConnection()) {
        const ClientId id = m_next++;
        // Both times start at now: from zero, the first beat could take the client for long silent
        // and drop it.
        auto client = std::make_unique<Client>(
            Client{socket, MessageBucket(NowMs()), NowMs(), NowMs(), false, ""});
        socket->setParent(this);
        // The socket server leaves the TCP socket with the one who handed it over and
        // takes its signals; it goes with its WebSocket, and so does its count.
        for (QTcpSocket* tcp : m_server->findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly)) {
            // Port and address together pick out the right TCP socket. Those already matched have
            // become children of their WebSockets, so the search among direct children skips them.
            if (tcp->peerPort() == socket->peerPort() &&
                tcp->peerAddress() == socket->peerAddress()) {
                tcp->setParent(socket);
                // Stays empty without a claim function or a match, and Remove then releases
                // nothing.
                client->counted = m_claim ? m_claim(tcp) : std::string();
                break;
            }
        }
        // The frame limit is set with the message limit, here and in AllowTeacherMessages, because
        // the socket enforces the two separately.
        socket->setMaxAllowedIncomingMessageSize(kMaxPlayerMessageBytes);
        socket->setMaxAllowedIncomingFrameSize(kMaxPlayerMessageBytes);
        m_clients.emplace(id, std::move(client));
        connect(socket, &QWebSocket::textMessageReceived, this, [this, id](const QString& text) {
            const auto found = m_clients.find(id);
            if (found == m_clients.end() || found->second->closing) {
                return;
            }
            Client& c = *found->second;
            c.heard = NowMs();
            if (!m_unlimited && !c.bucket.Take(c.heard)) {
                LogLine("socket closed: more messages than the rate limit");
                Close(id, QWebSocketProtocol::CloseCodePolicyViolated, "too many messages");
                return;
            }
            // Held in a local because Received gets only a view, valid for the length of the call.
            const std::string utf8 = text.toStdString();
            if (m_events != nullptr) {
                m_events->Received(id, utf8);
            }
        });
        connect(socket, &QWebSocket::binaryMessageReceived, this, [this, id](const QByteArray&) {
            LogLine("socket closed: a binary message");
            Close(id, QWebSocketProtocol::CloseCodeDatatypeNotSupported, "text messages only");
        });
        connect(socket, &QWebSocket::pong, this, [this, id](quint64, const QByteArray&) {
            if (const auto found = m_clients.find(id); found != m_clients.end()) {
                found->second->heard = NowMs();
            }
        });
        connect(socket, &QWebSocket::disconnected, this, [this, id] { Remove(id); });
        // This machine: loopback, or one of its own addresses (a browser on the teacher's
        // laptop that opened the class's address).
        const bool trusted =
            m_tls || socket->peerAddress().isLoopback() ||
            socket->peerAddress().isEqual(socket->localAddress(), QHostAddress::TolerantConversion);
        // Comes after the entry and the handlers are in place, so the listener can already send to
        // this id or close it.
        if (m_events != nullptr) {
            m_events->Opened(id, AddressKey(socket->peerAddress()), trusted);
        }
    }
}

// Does nothing for an unknown id, so a second call for the same client cannot release its count
// twice.
void GameSockets::Remove(ClientId id) {
    const auto found = m_clients.find(id);
    if (found == m_clients.end()) {
        return;
    }
    QWebSocket* socket = found->second->socket;
    if (!found->second->counted.empty()) {
        m_counts.Release(found->second->counted);
    }
    m_clients.erase(found);
    // The pointer was copied out before the erase. Deletion waits for the event loop because this
    // may be running inside one of the socket's own signals.
    socket->disconnect(this);
    socket->deleteLater();
    if (m_events != nullptr) {
        m_events->Closed(id);
    }
}

void GameSockets::Send(ClientId id, const std::string& text) {
    const auto found = m_clients.find(id);
    if (found != m_clients.end() && !found->second->closing) {
        found->second->socket->sendTextMessage(QString::fromStdString(text));
    }
}

void GameSockets::Close(ClientId id, QWebSocketProtocol::CloseCode code, const char* reason) {
    const auto found = m_clients.find(id);
    if (found == m_clients.end() || found->second->closing) {
        return;
    }
    found->second->closing = true;
    found->second->socket->close(code, QString::fromUtf8(reason));
}

void GameSockets::AllowTeacherMessages(ClientId id) {
    if (const auto found = m_clients.find(id); found != m_clients.end()) {
        found->second->socket->setMaxAllowedIncomingMessageSize(kMaxTeacherMessageBytes);
        found->second->socket->setMaxAllowedIncomingFrameSize(kMaxTeacherMessageBytes);
    }
}

void GameSockets::Beat() {
    const int64_t now = NowMs();
    // Collected first, since Remove erases from the map that the loop above walks.
    std::vector<ClientId> silent;
    for (auto& [id, client] : m_clients) {
        if (now - client->heard >= m_durations.silence.count()) {
            silent.push_back(id);
        } else if (now - client->pinged >= m_durations.ping.count() && !client->closing) {
            client->pinged = now;
            client->socket->ping();
        }
    }
    for (const ClientId id : silent) {
        LogLine("socket dropped: silent too long");
        // Aborting skips the closing handshake, which a silent peer may never answer. If it emits
        // disconnected at once, Remove has already run and the call below finds nothing.
        m_clients[id]->socket->abort();
        Remove(id);
    }
}

}  // namespace zavav
