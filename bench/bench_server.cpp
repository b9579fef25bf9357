// zavav-server under a full class on loopback, beside a bare Qt WebSockets echo
// server measured in the same run: rounds per second and the 99th percentile of the
// time from the answer that completes a round to its result, and their ratios to the
// echo server's round trips. Both servers run as processes of their own; the clients
// share this one.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

constexpr int kClients = 200;
// A room takes 64 players: the class is spread over rooms of 50.
constexpr int kRooms = 4;
constexpr int kRoundsPerPair = 20;
constexpr int kPatienceMs = 60000;
const char* const kEchoFlag = "--echo-server";

bool WaitFor(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(kPatienceMs);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

double Percentile99(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * 99 / 100)];
}

struct Room {
    std::string code;
    std::string token;
};

struct Started {
    std::unique_ptr<QProcess> process;
    quint16 port = 0;
    Room room;
};

Started Start(const QString& program, const QStringList& arguments) {
    Started started;
    started.process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LANGUAGE", "en");
    environment.insert("ZAVAV_SERVER_TEST_UNLIMITED", "1");
    started.process->setProcessEnvironment(environment);
    started.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    std::string out;
    QObject::connect(started.process.get(), &QProcess::readyReadStandardOutput,
                     [&] { out += started.process->readAllStandardOutput().toStdString(); });
    started.process->start(program, arguments);
    WaitFor([&] {
        return out.find("A room idle") != std::string::npos ||
               out.find("echo") != std::string::npos ||
               started.process->state() == QProcess::NotRunning;
    });
    QObject::disconnect(started.process.get(), nullptr, nullptr, nullptr);
    const QString text = QString::fromStdString(out);
    started.port =
        static_cast<quint16>(QRegularExpression("port (\\d+)").match(text).captured(1).toUInt());
    started.room.code =
        QRegularExpression("Join: .*#join=([A-Z0-9]{6})\\n").match(text).captured(1).toStdString();
    started.room.token =
        QRegularExpression("token=([0-9a-f]{32})").match(text).captured(1).toStdString();
    return started;
}

struct Figures {
    double roundsPerSecond = 0;
    double p99Ms = 0;
    bool ok = false;
};

// A class of kClients players in pairs (half of them quantum), each answering its
// round as soon as it comes, kRoundsPerPair rounds a pair.
Figures PlayClass(const Started& server, const std::vector<Room>& rooms) {
    const QString origin = QString("http://127.0.0.1:%1").arg(server.port);
    const QUrl url(QString("ws://127.0.0.1:%1/game").arg(server.port));
    struct Player {
        std::unique_ptr<QWebSocket> socket;
        bool welcomed = false;
        int results = 0;
        std::map<uint64_t, qint64> sent;  // round: when this player answered
    };
    std::vector<Player> players(kClients);
    std::map<uint64_t, std::vector<double>> latencies;  // round: each player's answer to result
    QElapsedTimer clock;
    clock.start();
    const auto send = [](QWebSocket& socket, const Json& message) {
        socket.sendTextMessage(QString::fromStdString(message.dump()));
    };
    std::vector<std::unique_ptr<QWebSocket>> teachers;
    int ready = 0;
    for (const Room& room : rooms) {
        teachers.push_back(std::make_unique<QWebSocket>(origin));
        QWebSocket* teacher = teachers.back().get();
        QObject::connect(
            teacher, &QWebSocket::textMessageReceived,
            [&ready, teacher, send](const QString& text) {
                if (text.contains("\"type\":\"room\"") && !teacher->property("ready").toBool()) {
                    teacher->setProperty("ready", true);
                    ++ready;
                    send(*teacher,
                         {{"v", 1}, {"type", "mode"}, {"pairs", "half"}, {"signalling", false}});
                }
            });
        QObject::connect(teacher, &QWebSocket::connected, [teacher, room, send] {
            send(*teacher,
                 {{"v", 1}, {"type", "hello"}, {"room", room.code}, {"token", room.token}});
        });
        teacher->open(url);
    }
    if (!WaitFor([&] { return ready == kRooms; })) {
        std::fprintf(stderr, "bench: %d of %d dashboards ready\n", ready, kRooms);
        return {};
    }
    for (size_t i = 0; i < players.size(); ++i) {
        Player& player = players[i];
        const std::string code = rooms[i % rooms.size()].code;
        player.socket = std::make_unique<QWebSocket>(origin);
        QWebSocket* socket = player.socket.get();
        Player* self = &player;
        QObject::connect(socket, &QWebSocket::connected, [=] {
            send(*socket, {{"v", 1}, {"type", "join"}, {"room", code}});
        });
        QObject::connect(
            socket, &QWebSocket::textMessageReceived, [=, &clock, &latencies](const QString& text) {
                const Json message = Json::parse(text.toStdString(), nullptr, false);
                const std::string type = message.value("type", "");
                if (type == "welcome") {
                    self->welcomed = true;
                } else if (type == "round") {
                    const uint64_t round = message["round"];
                    self->sent[round] = clock.nsecsElapsed();
                    send(*socket, message["kind"] == "quantum"
                                      ? Json{{"v", 1}, {"type", "measure"}, {"round", round}}
                                      : Json{{"v", 1},
                                             {"type", "answer"},
                                             {"round", round},
                                             {"answer", round % 2}});
                } else if (type == "result") {
                    const uint64_t round = message["round"];
                    latencies[round].push_back(
                        static_cast<double>(clock.nsecsElapsed() - self->sent[round]) / 1e6);
                    ++self->results;
                }
            });
        socket->open(url);
    }
    if (!WaitFor([&] {
            return std::all_of(players.begin(), players.end(),
                               [](const Player& p) { return p.welcomed; });
        })) {
        std::fprintf(stderr, "bench: %d players seated\n",
                     static_cast<int>(std::count_if(players.begin(), players.end(),
                                                    [](const Player& p) { return p.welcomed; })));
        return {};
    }
    const qint64 start = clock.nsecsElapsed();
    for (auto& teacher : teachers) {
        send(*teacher,
             {{"v", 1}, {"type", "start"}, {"game", "two-setting"}, {"rounds", kRoundsPerPair}});
    }
    const bool done = WaitFor([&] {
        return std::all_of(players.begin(), players.end(),
                           [](const Player& p) { return p.results == kRoundsPerPair; });
    });
    const double seconds = static_cast<double>(clock.nsecsElapsed() - start) / 1e9;
    if (!done) {
        std::fprintf(stderr, "bench: %zu rounds finished\n", latencies.size());
    }
    // The answer that completed a round is the later one: the shorter wait.
    std::vector<double> completing;
    for (const auto& [round, both] : latencies) {
        completing.push_back(*std::min_element(both.begin(), both.end()));
    }
    return {static_cast<double>(latencies.size()) / seconds, Percentile99(completing), done};
}

// The same clients against the echo server: a "round" is two clients' messages each
// echoed, as many as the class plays.
Figures EchoClass(quint16 port) {
    const QUrl url(QString("ws://127.0.0.1:%1/").arg(port));
    struct Client {
        std::unique_ptr<QWebSocket> socket;
        bool open = false;
        int echoes = 0;
        qint64 sent = 0;
    };
    std::vector<Client> clients(kClients);
    std::vector<double> latencies;
    QElapsedTimer clock;
    clock.start();
    const std::string message =
        Json{{"v", 1}, {"type", "answer"}, {"round", 17}, {"answer", 0}}.dump();
    for (Client& client : clients) {
        client.socket = std::make_unique<QWebSocket>();
        Client* self = &client;
        QObject::connect(client.socket.get(), &QWebSocket::connected,
                         [self] { self->open = true; });
        QObject::connect(
            client.socket.get(), &QWebSocket::textMessageReceived, [&, self](const QString&) {
                latencies.push_back(static_cast<double>(clock.nsecsElapsed() - self->sent) / 1e6);
                if (++self->echoes < kRoundsPerPair) {
                    self->sent = clock.nsecsElapsed();
                    self->socket->sendTextMessage(QString::fromStdString(message));
                }
            });
        client.socket->open(url);
    }
    if (!WaitFor([&] {
            return std::all_of(clients.begin(), clients.end(),
                               [](const Client& c) { return c.open; });
        })) {
        return {};
    }
    const qint64 start = clock.nsecsElapsed();
    for (Client& client : clients) {
        client.sent = clock.nsecsElapsed();
        client.socket->sendTextMessage(QString::fromStdString(message));
    }
    const bool done = WaitFor([&] {
        return std::all_of(clients.begin(), clients.end(),
                           [](const Client& c) { return c.echoes == kRoundsPerPair; });
    });
    const double seconds = static_cast<double>(clock.nsecsElapsed() - start) / 1e9;
    return {static_cast<double>(latencies.size()) / 2 / seconds, Percentile99(latencies), done};
}

void BM_ServerAgainstEcho(benchmark::State& state) {
    const QString self = QCoreApplication::applicationFilePath();
    for (auto _ : state) {
        QTemporaryDir folder;
        // Each start opens a room; the rooms before open again.
        const QStringList arguments = {"--port", "0", "--db", folder.filePath("classes.sqlite")};
        std::vector<Room> rooms;
        for (int i = 1; i < kRooms; ++i) {
            Started earlier = Start(ZAVAV_SERVER_PATH, arguments);
            rooms.push_back(earlier.room);
            earlier.process->terminate();
            earlier.process->waitForFinished(kPatienceMs);
        }
        Started server = Start(ZAVAV_SERVER_PATH, arguments);
        rooms.push_back(server.room);
        Started echo = Start(self, {kEchoFlag});
        const Figures game = PlayClass(server, rooms);
        const Figures bare = EchoClass(echo.port);
        server.process->terminate();
        echo.process->kill();
        server.process->waitForFinished(kPatienceMs);
        echo.process->waitForFinished(kPatienceMs);
        if (!game.ok || !bare.ok) {
            state.SkipWithError(!game.ok ? "a player did not finish its rounds"
                                         : "an echo client did not get its echoes");
            return;
        }
        state.counters["rounds_per_s"] = game.roundsPerSecond;
        state.counters["p99_ms"] = game.p99Ms;
        state.counters["echo_rounds_per_s"] = bare.roundsPerSecond;
        state.counters["echo_p99_ms"] = bare.p99Ms;
        state.counters["rate_ratio"] = game.roundsPerSecond / bare.roundsPerSecond;
        state.counters["p99_ratio"] = game.p99Ms / bare.p99Ms;
    }
}
BENCHMARK(BM_ServerAgainstEcho)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The bare server: every text message straight back.
int RunEchoServer(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QWebSocketServer server("echo", QWebSocketServer::NonSecureMode);
    QObject::connect(&server, &QWebSocketServer::newConnection, [&] {
        while (QWebSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QWebSocket::textMessageReceived, socket,
                             [socket](const QString& text) { socket->sendTextMessage(text); });
            QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        return 1;
    }
    std::printf("echo server on port %u\n", server.serverPort());
    std::fflush(stdout);
    return QCoreApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kEchoFlag) == 0) {
        return RunEchoServer(argc, argv);
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
