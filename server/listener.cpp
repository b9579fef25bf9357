/*
 * Accepts plain or TLS connections, counts them, and decides from each request's head who answers.
 * Admit sets a connection up and ReadHead judges it. A WebSocket request for /game then leaves
 * through Hand with its bytes still unread, and the other outcomes end in Answer, which writes one
 * response and closes. The count taken in Admit has one owner at a time: the destroyed handler
 * kept in m_releases, then the entry in m_handed, which Claim or SweepHanded removes. Everything
 * runs on the event loop, so the containers need no lock.
 */
#include "server/listener.h"

#include <QDateTime>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocketServer>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "server/http_request.h"
#include "server/http_response.h"

namespace zavav {

namespace {

// Sockets wait in the listener's queue only between two turns of the event loop.
constexpr int kMaxPendingAccepts = 64;
// Site files are read whole; anything larger is not one of the page's.
constexpr std::uintmax_t kMaxSiteFileBytes = 64 * 1024 * 1024;

// Compares whole items of a comma-separated header, not substrings. The list is lowered here but
// `token` is not, so callers pass it in lower case. "keep-alive, Upgrade" holds "upgrade";
// "upgrade-x" does not.
bool HasToken(const std::string& list, std::string_view token) {
    std::string lower = list;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    size_t at = 0;
    // With `at` equal to the size, the loop still looks at one empty last item; then `at` becomes
    // size + 1 and the loop ends.
    while (at <= lower.size()) {
        size_t comma = lower.find(',', at);
        if (comma == std::string::npos) {
            comma = lower.size();
        }
        std::string_view item = std::string_view(lower).substr(at, comma - at);
        while (!item.empty() && item.front() == ' ') {
            item.remove_prefix(1);
        }
        while (!item.empty() && item.back() == ' ') {
            item.remove_suffix(1);
        }
        if (item == token) {
            return true;
        }
        at = comma + 1;
    }
    return false;
}

}  // namespace

void LogLine(const std::string& line) {
    const std::string stamped =
        QDateTime::currentDateTime().toString(Qt::ISODate).toStdString() + " " + line + "\n";
    std::fputs(stamped.c_str(), stderr);
    std::fflush(stderr);
}

Listener::Listener(ListenerSettings settings, ConnectionCounts& counts, QWebSocketServer& sockets,
                   QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_counts(counts), m_sockets(sockets) {
    auto* sweep = new QTimer(this);
    // A quarter of the handshake limit, but at least 10 ms so that a very short limit does not
    // keep the loop busy: 5000 gives 1250, while 20 gives 5 and is raised to 10.
    sweep->setInterval(
        std::max<int>(10, static_cast<int>(m_settings.durations.handshake.count() / 4)));
    connect(sweep, &QTimer::timeout, this, &Listener::SweepHanded);
    sweep->start();
    std::error_code error;
    // Links are resolved once, here, so that ServeFile compares two canonical paths. A folder that
    // is missing now leaves m_site empty, and creating it later changes nothing until a restart.
    m_site = std::filesystem::canonical(m_settings.site, error);
    if (error) {
        m_site.clear();
    }
}

Listener::~Listener() = default;

QString Listener::Listen(const QHostAddress& address, quint16 port, const QSslConfiguration* tls) {
    if (tls != nullptr) {
        auto* server = new QSslServer(this);
        server->setSslConfiguration(*tls);
        server->setHandshakeTimeout(static_cast<int>(m_settings.durations.handshake.count()));
        m_server = server;
    } else {
        m_server = new QTcpServer(this);
    }
    m_server->setMaxPendingConnections(kMaxPendingAccepts);
    // For a TLS server this signal comes once the handshake is done and the socket is queued, so
    // Admit gets sockets that are ready to carry a request.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &Listener::Accept);
    if (!m_server->listen(address, port)) {
        return m_server->errorString();
    }
    // The port is asked back from the server because port 0 lets the system choose one.
    // Connections are delivered by the event loop, so m_names is filled before the first ReadHead
    // needs it.
    m_names.emplace(address, m_server->serverPort(), tls != nullptr);
    return {};
}

quint16 Listener::Port() const {
    return m_server != nullptr ? m_server->serverPort() : 0;
}

void Listener::Accept() {
    // Empties the queue until it gives null, so one signal can stand for several waiting sockets.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        Admit(socket);
    }
}

void Listener::Admit(QTcpSocket* socket) {
    const std::string key = AddressKey(socket->peerAddress());
    const ConnectionCounts::Admission admission = m_counts.Admit(key);
    // A refused socket gets no release handler, so only an admitted one gives a count back. Answer
    // arranges the refused socket's deletion itself.
    if (admission != ConnectionCounts::Admission::kAdmitted) {
        const bool full = admission == ConnectionCounts::Admission::kServerFull;
        Answer(socket,
               StatusResponse(full ? 503 : 429,
                              full ? "The server has all the connections it takes."
                                   : "Too many connections from this address.",
                              true),
               full ? "connection refused: the server is full"
                    : "connection refused: too many from one address");
        return;
    }
    // The key is captured now because `destroyed` comes from QObject's destructor, when the
    // socket's peer address can no longer be asked for. The connection is kept so that Hand can
    // cut exactly this one.
    m_releases[socket] = connect(socket, &QObject::destroyed, this, [this, socket, key] {
        m_releases.erase(socket);
        m_counts.Release(key);
    });
    // Disconnecting leads to deletion, and deletion to the release above, so a connection stays
    // counted until its object is gone.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { ReadHead(socket); });
    // The head must be whole in time: the longer limit for any request, the
    // handshake's as soon as the first line names the game.
    auto* deadline = new QTimer(socket);
    // Answer, ReadHead and Hand find the timer by this name. As the socket's child it goes when
    // the socket does.
    deadline->setObjectName("head-deadline");
    deadline->setSingleShot(true);
    deadline->setInterval(m_settings.durations.requestHead);
    connect(deadline, &QTimer::timeout, this, [this, socket] {
        Answer(socket, StatusResponse(408, "The request took too long.", true),
               "request refused: headers not complete in time");
    });
    deadline->start();
    socket->setProperty("zavavStarted", QDateTime::currentMSecsSinceEpoch());
    // Bytes that came before readyRead was connected raise no new signal. Without this call, a
    // client that sent its whole request at once would wait until the deadline.
    if (socket->bytesAvailable() > 0) {
        ReadHead(socket);
    }
}

// Ends a connection with one response. It serves both admitted sockets and those refused in Admit,
// which have neither a deletion handler nor a deadline yet. Cutting readyRead first keeps later
// bytes from causing a second answer.
void Listener::Answer(QTcpSocket* socket, const std::string& response, const char* why) {
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    // An admitted socket has this connection already; UniqueConnection then adds nothing.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater, Qt::UniqueConnection);
    if (QTimer* deadline = socket->findChild<QTimer*>("head-deadline")) {
        deadline->stop();
    }
    socket->write(response.data(), static_cast<qint64>(response.size()));
    // Closes only after the written bytes have gone out. If the peer has already left, no
    // `disconnected` signal follows, so the socket is deleted explicitly below.
    socket->disconnectFromHost();
    if (socket->state() == QAbstractSocket::UnconnectedState) {
        socket->deleteLater();
    }
    if (why != nullptr) {
        LogLine(why);
    }
}

// Runs again at each arrival and starts from the first byte, as nothing is consumed; no parsing
// state is kept between calls.
void Listener::ReadHead(QTcpSocket* socket) {
    // Peeked, not read: an upgrade leaves the bytes for the socket server.
    const QByteArray buffered = socket->peek(static_cast<qint64>(kMaxRequestHeadBytes));
    const std::string_view text(buffered.constData(), static_cast<size_t>(buffered.size()));
    size_t headBytes = 0;
    const HeadProgress progress = FindRequestHead(text, kMaxRequestHeadBytes, headBytes);
    if (progress == HeadProgress::kTooLarge) {
        Answer(socket, StatusResponse(431, "The request's headers are too large.", true),
               "request refused: headers over 8 KiB");
        return;
    }
    if (progress == HeadProgress::kIncomplete) {
        QTimer* deadline = socket->findChild<QTimer*>("head-deadline");
        // An interval equal to the handshake limit marks a deadline already switched to it, so
        // further pieces of the same head do not restart the timer.
        if (deadline != nullptr && StartsGameRequest(text) &&
            deadline->interval() != m_settings.durations.handshake.count()) {
            const qint64 started = socket->property("zavavStarted").toLongLong();
            const qint64 spent = QDateTime::currentMSecsSinceEpoch() - started;
            deadline->start(static_cast<int>(
                std::max<qint64>(0, m_settings.durations.handshake.count() - spent)));
            deadline->setInterval(m_settings.durations.handshake);
        }
        return;
    }
    const std::optional<RequestHead> head = ParseRequestHead(text.substr(0, headBytes));
    if (!head) {
        Answer(socket, StatusResponse(400, "The request is not well-formed HTTP.", true),
               "request refused: not well-formed");
        return;
    }
    const std::string host = head->Header("host");
    // This check must stay ahead of OriginOf: the origin is built from the client's own header and
    // goes into the answers below. The refusals up to here therefore pass no origin.
    if (!m_names->HostAllowed(host)) {
        Answer(socket, StatusResponse(421, "This server does not answer to that name.", true),
               "request refused: a Host that is not the server's");
        return;
    }
    const std::string origin = m_names->OriginOf(host);
    const bool isHead = head->method == "HEAD";
    if (head->method != "GET" && !isHead) {
        Answer(socket, StatusResponse(405, "Only GET and HEAD are answered.", true, origin),
               "request refused: a method other than GET and HEAD");
        return;
    }
    if (TargetPath(head->target) == "/game") {
        // Connection may carry several items, such as "keep-alive, Upgrade", hence the search by
        // token. A HEAD request cannot upgrade, and its 426 goes out without a body.
        if (isHead || !HasToken(head->Header("upgrade"), "websocket") ||
            !HasToken(head->Header("connection"), "upgrade")) {
            Answer(socket, StatusResponse(426, "The game speaks WebSocket only.", !isHead, origin),
                   "request refused: /game without a WebSocket upgrade");
            return;
        }
        const std::string from = head->Header("origin");
        // A missing Origin is refused like a foreign one, so clients other than browsers must send
        // one too.
        if (from.empty() || !m_names->OriginAllowed(from)) {
            Answer(socket,
                   StatusResponse(403, "The game's socket is open to this server's own pages only.",
                                  true, origin),
                   from.empty() ? "socket refused: no Origin" : "socket refused: a foreign Origin");
            return;
        }
        Hand(socket);
        return;
    }
    Answer(socket, ServeFile(head->target, !isHead, origin), nullptr);
}

// Gives the socket and its count away. The listener's own handlers must go first, or two owners
// would read from the socket and delete it.
void Listener::Hand(QTcpSocket* socket) {
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    disconnect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // The socket server's own handshake limit takes over from here.
    delete socket->findChild<QTimer*>("head-deadline");
    const auto release = m_releases.find(socket);
    // If this handler stayed connected, the socket's end would release a count that now belongs to
    // the m_handed entry, and it could be released twice.
    disconnect(release->second);
    m_releases.erase(release);
    // The entry is stored before handleConnection, so Claim finds it however early the WebSocket
    // is made.
    m_handed.push_back(
        {socket, AddressKey(socket->peerAddress()), QDateTime::currentMSecsSinceEpoch()});
    socket->setParent(&m_sockets);
    m_sockets.handleConnection(socket);
}

// Removes the entry without releasing the count: whoever gets the key must release it. The entry's
// QPointer turns null when its socket dies, so a new socket at the same memory address cannot
// match an old entry.
std::string Listener::Claim(QTcpSocket* socket) {
    for (auto it = m_handed.begin(); it != m_handed.end(); ++it) {
        if (it->socket == socket) {
            std::string address = std::move(it->address);
            m_handed.erase(it);
            return address;
        }
    }
    return "";
}

void Listener::SweepHanded() {
    // A handshake the socket server refused or let run out of time: the socket is
    // closed, or still waits long after the limit.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (auto it = m_handed.begin(); it != m_handed.end();) {
        const bool closed =
            it->socket.isNull() || it->socket->state() == QAbstractSocket::UnconnectedState;
        // Waits twice the limit so that the socket server's own timeout acts first. With a limit
        // of 5000 ms, an open socket is dropped at the first sweep after 10000 ms, and sweeps come
        // every 1250 ms.
        if (!closed && now - it->since < 2 * m_settings.durations.handshake.count()) {
            ++it;
            continue;
        }
        if (!it->socket.isNull()) {
            it->socket->abort();
            it->socket->deleteLater();
        }
        // Uses the stored key, since the socket may already be gone.
        m_counts.Release(it->address);
        it = m_handed.erase(it);
    }
}

// Asks the generator first, then the folder, so a generated path wins over a file of the same
// name. Without a body, the head is still built with the full size.
std::string Listener::ServeFile(const std::string& target, bool withBody,
                                const std::string& origin) {
    const std::optional<std::string> relative = SiteFilePath(target);
    if (!relative) {
        LogLine("request refused: a path outside the page's folder");
        return StatusResponse(404, "Not found.", withBody, origin);
    }
    if (m_generated) {
        if (auto generated = m_generated(*relative, origin)) {
            return ResponseHead(200, generated->first, generated->second.size(), origin, true) +
                   (withBody ? generated->second : "");
        }
    }
    std::error_code error;
    const std::filesystem::path file = m_site.empty()
                                           ? std::filesystem::path{}
                                           : std::filesystem::canonical(m_site / *relative, error);
    // The real file, after links, must still be inside the folder.
    const std::string root = m_site.string() + "/";
    // The order counts: the file is examined only once its path has passed. If file_size fails it
    // returns the largest possible value, which exceeds the limit and also gives 404.
    if (m_site.empty() || error || !file.string().starts_with(root) ||
        !std::filesystem::is_regular_file(file, error) ||
        std::filesystem::file_size(file, error) > kMaxSiteFileBytes) {
        return StatusResponse(404, "Not found.", withBody, origin);
    }
    std::ifstream in(file, std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set without end-of-file, which tells it
    // from an empty file.
    if (!in && !in.eof()) {
        return StatusResponse(500, "The file could not be read.", withBody, origin);
    }
    return ResponseHead(200, MimeType(*relative), body.size(), origin,
                        *relative == kDashboardFile) +
           (withBody ? body : "");
}

}  // namespace zavav
