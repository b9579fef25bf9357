#include <gtest/gtest.h>

#include <QProcess>
#include <QTcpSocket>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/rules.h"
#include "server/limits.h"
#include "tests/server_harness.h"
#include "tests/temp_folder.h"

namespace zavav {

namespace {

Json Message(const std::string& type, Json fields = Json::object()) {
    fields["v"] = 1;
    fields["type"] = type;
    return fields;
}

// A player that answers every round it is given, as a page would: a human player
// by a seeded coin, a quantum one by measuring.
class Player {
  public:
    Player(const ServerProcess& server, uint32_t seed)
        : client(std::make_unique<GameClient>(server.Origin())), m_coin(seed) {
        opened = client->Open(server.GameUrl());
    }

    bool Join(const std::string& code) {
        client->Send(Message("join", {{"room", code}}));
        const std::optional<Json> welcome = client->Take("welcome");
        if (!welcome) {
            return false;
        }
        id = (*welcome)["player"];
        nickname = (*welcome)["nickname"];
        secret = (*welcome)["secret"];
        return true;
    }

    bool Resume(const ServerProcess& server, const std::string& code) {
        client = std::make_unique<GameClient>(server.Origin());
        if (!client->Open(server.GameUrl())) {
            return false;
        }
        client->Send(Message("resume", {{"room", code}, {"secret", secret}}));
        const std::optional<Json> welcome = client->Take("welcome");
        return welcome && (*welcome)["player"] == id && (*welcome)["nickname"] == nickname;
    }

    // Answers what came in; with `answering` false, only reads.
    void Play(bool answering = true) {
        while (!client->inbox.empty()) {
            Json message = client->inbox.front();
            client->inbox.pop_front();
            const std::string type = message.value("type", "");
            if (type == "round") {
                open = message["round"];
                quantum = message["kind"] == "quantum";
                if (answering) {
                    Answer();
                }
            } else if (type == "ack" || type == "outcome") {
                acknowledged.insert(message["round"].get<uint64_t>());
            } else if (type == "result") {
                results[message["round"]] = message["win"];
            } else if (type == "error") {
                errors.push_back(message["problem"]);
            }
        }
    }

    void Answer() {
        if (open == 0) {
            return;
        }
        client->Send(quantum ? Message("measure", {{"round", open}})
                             : Message("answer", {{"round", open}, {"answer", m_coin() % 2}}));
        open = 0;
    }

    std::unique_ptr<GameClient> client;
    bool opened = false;
    uint32_t id = 0;
    std::string nickname;
    std::string secret;
    uint64_t open = 0;
    bool quantum = false;
    std::set<uint64_t> acknowledged;
    std::map<uint64_t, bool> results;
    std::vector<std::string> errors;

  private:
    std::mt19937 m_coin;
};

class ServerGame : public TempFolder {
  protected:
    ServerProcess::Settings Settings(bool unlimited = true, std::string durations = "") {
        return {Path("classes.sqlite"), "", {}, std::move(durations), unlimited};
    }

    std::unique_ptr<GameClient> Teacher(const ServerProcess& server, const std::string& token) {
        auto teacher = std::make_unique<GameClient>(server.Origin());
        if (teacher->Open(server.GameUrl())) {
            teacher->Send(Message("hello", {{"room", server.code}, {"token", token}}));
        }
        return teacher;
    }

    std::vector<std::unique_ptr<Player>> Seat(const ServerProcess& server, int count) {
        std::vector<std::unique_ptr<Player>> players;
        for (int i = 0; i < count; ++i) {
            players.push_back(std::make_unique<Player>(server, 1000 + i));
            EXPECT_TRUE(players.back()->opened);
            EXPECT_TRUE(players.back()->Join(server.code));
        }
        return players;
    }

    static bool PlayUntil(std::vector<std::unique_ptr<Player>>& players,
                          const std::function<bool(const Player&)>& done) {
        return WaitFor([&] {
            bool all = true;
            for (auto& player : players) {
                player->Play();
                all = all && done(*player);
            }
            return all;
        });
    }

    // zavav-cli game export of the room, as its rows.
    std::vector<std::string> ExportCsv(const std::string& code) {
        QProcess cli;
        cli.start(ZAVAV_CLI_PATH,
                  {"game", "export", "--db", QString::fromStdString(Path("classes.sqlite")),
                   "--room", QString::fromStdString(code), "--csv"});
        cli.waitForFinished(kPatienceMs);
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        std::vector<std::string> rows;
        for (const QByteArray& line : cli.readAllStandardOutput().split('\n')) {
            if (!line.isEmpty()) {
                rows.push_back(line.toStdString());
            }
        }
        return rows;
    }
};

// CSV columns of the export: room,game,gameKind,round,pair,kind,first,second,
// firstNickname,secondNickname,x,y,a,b,win.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    size_t at = 0;
    for (size_t comma; (comma = row.find(',', at)) != std::string::npos; at = comma + 1) {
        cells.push_back(row.substr(at, comma - at));
    }
    cells.push_back(row.substr(at));
    return cells;
}

TEST_F(ServerGame, AWholeGameOfHumanAndQuantumPairsIsPlayedAndStored) {
    ServerProcess server(Settings());
    ASSERT_TRUE(server.started) << server.Errors();
    auto teacher = Teacher(server, server.token);
    ASSERT_TRUE(teacher->Take("room"));
    teacher->Send(Message("mode", {{"pairs", "half"}, {"signalling", false}}));
    auto players = Seat(server, 6);
    constexpr int kRounds = 100;
    teacher->Send(Message("start", {{"game", "three-setting"}, {"rounds", kRounds}}));
    ASSERT_TRUE(PlayUntil(players, [&](const Player& p) { return p.results.size() == kRounds; }));

    // Every round stored once, won as the rule says, with both kinds of pair.
    const std::vector<std::string> rows = ExportCsv(server.code);
    ASSERT_EQ(rows.size(), 1u + 3 * kRounds);
    std::map<std::string, int> kinds;
    std::set<std::string> rounds;
    for (size_t i = 1; i < rows.size(); ++i) {
        const std::vector<std::string> c = Cells(rows[i]);
        ASSERT_EQ(c.size(), 15u) << rows[i];
        ++kinds[c[5]];
        EXPECT_TRUE(rounds.insert(c[3]).second) << "round " << c[3] << " stored twice";
        EXPECT_EQ(c[14] == "1", Wins(GameKind::kThreeSetting, std::stoi(c[10]), std::stoi(c[11]),
                                     std::stoi(c[12]), std::stoi(c[13])));
    }
    EXPECT_EQ(kinds["human"] + kinds["quantum"], 3 * kRounds);
    EXPECT_GE(kinds["human"], kRounds);
    EXPECT_GE(kinds["quantum"], kRounds);
    // What each player saw is what was stored.
    for (const auto& player : players) {
        for (const auto& [round, win] : player->results) {
            EXPECT_TRUE(rounds.contains(std::to_string(round)));
        }
        EXPECT_TRUE(player->errors.empty());
    }
}

TEST_F(ServerGame, TheTeachersControlsNeedTheRoomsTokenFromThisMachine) {
    ServerProcess server(Settings());
    ASSERT_TRUE(server.started) << server.Errors();
    auto players = Seat(server, 2);
    // A player's connection is no dashboard.
    players[0]->client->Send(Message("start", {{"game", "two-setting"}, {"rounds", 5}}));
    ASSERT_TRUE(players[0]->client->WaitClosed());
    EXPECT_EQ(players[0]->client->closeCode, 4003);

    struct Case {
        const char* name;
        std::string token;
        int close;
    };
    const Case refused[] = {
        {"a wrong token", std::string(32, 'a'), 4001},
        {"a token not written as one", "0123", 1008},
        {"the token in capitals", QString::fromStdString(server.token).toUpper().toStdString(),
         1008},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        auto impostor = Teacher(server, c.token);
        ASSERT_TRUE(impostor->WaitClosed());
        EXPECT_EQ(impostor->closeCode, c.close);
    }
    // A command before any hello.
    GameClient early(server.Origin());
    ASSERT_TRUE(early.Open(server.GameUrl()));
    early.Send(Message("lock", {{"locked", true}}));
    ASSERT_TRUE(early.WaitClosed());
    EXPECT_EQ(early.closeCode, 4003);

    // With the token: the game starts for the pair.
    auto teacher = Teacher(server, server.token);
    ASSERT_TRUE(teacher->Take("room"));
    teacher->Send(Message("start", {{"game", "two-setting"}, {"rounds", 5}}));
    EXPECT_TRUE(players[1]->client->Take("round"));
    teacher->Send(Message("lock", {{"locked", true}}));
    Player late(server, 7);
    late.client->Send(Message("join", {{"room", server.code}}));
    ASSERT_TRUE(late.client->WaitClosed());
    EXPECT_EQ(late.client->closeCode, 4005);
}

TEST_F(ServerGame, MessagesAreHeldToTheirSizesRateAndKind) {
    ServerProcess server(Settings(false));
    ASSERT_TRUE(server.started) << server.Errors();
    const auto closeOf = [&](const std::function<void(GameClient&)>& send) {
        GameClient client(server.Origin());
        EXPECT_TRUE(client.Open(server.GameUrl()));
        send(client);
        EXPECT_TRUE(client.WaitClosed());
        return client.closeCode;
    };
    // A message the reader takes, padded with blanks to `bytes`.
    const auto padded = [](const std::string& message, size_t bytes) {
        return message.substr(0, message.size() - 1) + std::string(bytes - message.size(), ' ') +
               "}";
    };
    const std::string answer = Message("answer", {{"round", 1}, {"answer", 0}}).dump();
    // At the limit the message is read (and refused by the room, the connection kept);
    // over it, the socket closes.
    GameClient player(server.Origin());
    ASSERT_TRUE(player.Open(server.GameUrl()));
    player.Send(Message("join", {{"room", server.code}}));
    ASSERT_TRUE(player.Take("welcome"));
    player.SendText(padded(answer, kMaxPlayerMessageBytes));
    const std::optional<Json> error = player.Take("error");
    ASSERT_TRUE(error);
    EXPECT_EQ((*error)["problem"], "not-your-round");
    player.SendText(padded(answer, kMaxPlayerMessageBytes + 1));
    ASSERT_TRUE(player.WaitClosed());
    EXPECT_EQ(player.closeCode, 1009);
    EXPECT_EQ(closeOf([&](GameClient& c) { c.SendBinary(QByteArray("{}")); }), 1003);
    // A burst is taken whole; a flood beyond it is closed.
    EXPECT_EQ(closeOf([&](GameClient& c) {
                  c.Send(Message("join", {{"room", server.code}}));
                  for (int i = 0; i < 2 * kMessageBurst; ++i) {
                      c.Send(Message("answer", {{"round", 1}, {"answer", 0}}));
                  }
              }),
              1008);
    GameClient steady(server.Origin());
    ASSERT_TRUE(steady.Open(server.GameUrl()));
    steady.Send(Message("join", {{"room", server.code}}));
    ASSERT_TRUE(steady.Take("welcome"));
    for (int i = 1; i < kMessageBurst; ++i) {
        steady.Send(Message("answer", {{"round", 1}, {"answer", 0}}));
    }
    ASSERT_TRUE(WaitFor([&] { return steady.inbox.size() >= kMessageBurst - 1 || steady.closed; }));
    EXPECT_FALSE(steady.closed);

    // After the token a dashboard's message may be larger, up to its own limit.
    auto teacher = Teacher(server, server.token);
    ASSERT_TRUE(teacher->Take("room"));
    const std::string lock = Message("lock", {{"locked", false}}).dump();
    teacher->SendText(padded(lock, kMaxTeacherMessageBytes));
    ASSERT_TRUE(teacher->Take("room"));
    EXPECT_FALSE(teacher->closed);
    teacher->SendText(padded(lock, kMaxTeacherMessageBytes + 1));
    ASSERT_TRUE(teacher->WaitClosed());
    EXPECT_EQ(teacher->closeCode, 1009);
}

TEST_F(ServerGame, TheSocketIsOpenToTheServersOwnPagesOnly) {
    ServerProcess server(Settings());
    ASSERT_TRUE(server.started) << server.Errors();
    const QString port = QString::number(server.port);
    for (const QString& origin : QStringList{"http://attacker.example", "null", QString(),
                                             "https://127.0.0.1:" + port, "http://127.0.0.1:1"}) {
        GameClient client(origin);
        EXPECT_FALSE(client.Open(server.GameUrl())) << origin.toStdString();
    }
    GameClient named("http://localhost:" + port);
    EXPECT_TRUE(named.Open(server.GameUrl()));
    // A page that a rebound name brought here names its own host.
    const std::string rebound = RawRequest(
        server.port, "GET /game HTTP/1.1\r\nHost: attacker.example:" + port.toStdString() +
                         "\r\nOrigin: http://attacker.example:" + port.toStdString() +
                         "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: "
                         "13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n");
    EXPECT_EQ(StatusOf(rebound), 421);
}

TEST_F(ServerGame, ConnectionsAreCountedPerAddressAndInAll) {
    ServerProcess::Settings settings = Settings(false);
    settings.arguments = {"--per-address", "3"};
    ServerProcess server(settings);
    ASSERT_TRUE(server.started) << server.Errors();
    std::vector<std::unique_ptr<GameClient>> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(std::make_unique<GameClient>(server.Origin()));
        ASSERT_TRUE(clients.back()->Open(server.GameUrl()));
    }
    const std::string host = "127.0.0.1:" + std::to_string(server.port);
    EXPECT_EQ(StatusOf(RawRequest(server.port, "GET / HTTP/1.1\r\nHost: " + host + "\r\n\r\n")),
              429);
    clients.pop_back();
    EXPECT_TRUE(WaitFor([&] {
        return StatusOf(RawRequest(server.port, "GET / HTTP/1.1\r\nHost: " + host + "\r\n\r\n")) ==
               404;
    }));
}

TEST_F(ServerGame, TheServerTakesAtMostItsConnections) {
    ServerProcess server(Settings(true));
    ASSERT_TRUE(server.started) << server.Errors();
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (size_t i = 0; i < kMaxConnections; ++i) {
        sockets.push_back(std::make_unique<QTcpSocket>());
        sockets.back()->connectToHost("127.0.0.1", server.port);
        ASSERT_TRUE(sockets.back()->waitForConnected(kPatienceMs));
        sockets.back()->write("GET / HTTP/1.1\r\n");
    }
    // Each waits for the rest of its head; the next is one too many.
    std::string answer;
    ASSERT_TRUE(WaitFor([&] {
        answer = RawRequest(server.port, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        return StatusOf(answer) == 503;
    }));
}

TEST_F(ServerGame, ASilentClientIsDroppedAndOneThatAnswersPingsStays) {
    ServerProcess server(Settings(false, "ping=50,silence=500"));
    ASSERT_TRUE(server.started) << server.Errors();
    GameClient answering(server.Origin());
    ASSERT_TRUE(answering.Open(server.GameUrl()));
    // A raw socket that upgrades and then never reads or answers a ping.
    QTcpSocket silent;
    silent.connectToHost("127.0.0.1", server.port);
    ASSERT_TRUE(silent.waitForConnected(kPatienceMs));
    const std::string port = std::to_string(server.port);
    silent.write(QByteArray::fromStdString(
        "GET /game HTTP/1.1\r\nHost: 127.0.0.1:" + port + "\r\nOrigin: http://127.0.0.1:" + port +
        "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n"));
    ASSERT_TRUE(WaitFor([&] { return silent.peek(12).startsWith("HTTP/1.1 101"); }));
    ASSERT_TRUE(WaitFor([&] {
        silent.bytesAvailable();
        return silent.state() == QAbstractSocket::UnconnectedState;
    }));
    EXPECT_FALSE(answering.closed);
}

TEST_F(ServerGame, FailedJoinsFromOneAddressAreSlowedNotRefused) {
    ServerProcess server(Settings(true, "join-delay-step=1500,join-delay-max=1500"));
    ASSERT_TRUE(server.started) << server.Errors();
    auto teacher = Teacher(server, server.token);
    ASSERT_TRUE(teacher->Take("room"));
    for (size_t i = 0; i < kFreeFailedJoins; ++i) {
        GameClient guesser(server.Origin());
        ASSERT_TRUE(guesser.Open(server.GameUrl()));
        guesser.Send(Message("join", {{"room", "ZZZZZZ"}}));
        ASSERT_TRUE(guesser.WaitClosed());
        EXPECT_EQ(guesser.closeCode, 4004);
    }
    // The class's next pupil waits, while the dashboard is answered at once, then
    // gets in.
    GameClient pupil(server.Origin());
    ASSERT_TRUE(pupil.Open(server.GameUrl()));
    pupil.Send(Message("join", {{"room", server.code}}));
    teacher->Send(Message("lock", {{"locked", false}}));
    ASSERT_TRUE(teacher->Take("room"));
    EXPECT_TRUE(pupil.inbox.empty());
    EXPECT_TRUE(pupil.Take("welcome"));
}

TEST_F(ServerGame, AKilledServerKeepsEverythingAPlayerSawAndTheSeatsComeBack) {
    auto server = std::make_unique<ServerProcess>(Settings());
    ASSERT_TRUE(server->started) << server->Errors();
    const std::string code = server->code;
    const std::string token = server->token;
    auto teacher = Teacher(*server, token);
    ASSERT_TRUE(teacher->Take("room"));
    teacher->Send(Message("mode", {{"pairs", "half"}, {"signalling", false}}));
    auto players = Seat(*server, 4);
    teacher->Send(Message("start", {{"game", "two-setting"}, {"rounds", 0}}));
    ASSERT_TRUE(PlayUntil(players, [](const Player& p) { return p.results.size() >= 12; }))
        << players[0]->results.size() << " " << players[0]->errors.size() << " "
        << (players[0]->errors.empty() ? "" : players[0]->errors[0])
        << players[0]->client->closeCode;
    // The first player answers once more; its partner does not, so the round stays open.
    players[0]->client->inbox.clear();
    ASSERT_TRUE(WaitFor([&] {
        for (auto& p : players) {
            p->Play(false);
        }
        return players[0]->open != 0;
    }));
    const uint64_t open = players[0]->open;
    players[0]->Answer();
    ASSERT_TRUE(WaitFor([&] {
        players[0]->Play(false);
        return players[0]->acknowledged.contains(open);
    }));
    server->Kill();

    ServerProcess::Settings again = Settings();
    auto restarted = std::make_unique<ServerProcess>(again);
    ASSERT_TRUE(restarted->started) << restarted->Errors();
    EXPECT_NE(restarted->Out().find("Room " + code + " from before is open again"),
              std::string::npos);
    const std::vector<std::string> rows = ExportCsv(code);
    std::set<std::string> stored;
    for (size_t i = 1; i < rows.size(); ++i) {
        stored.insert(Cells(rows[i])[3]);
    }
    for (const auto& player : players) {
        for (const auto& [round, win] : player->results) {
            EXPECT_TRUE(stored.contains(std::to_string(round))) << "round " << round << " lost";
        }
    }
    // Each page takes its seat again with its secret, and the open round goes on
    // with the answer already given.
    for (auto& player : players) {
        ASSERT_TRUE(player->Resume(*restarted, code)) << player->nickname;
    }
    auto dashboard = std::make_unique<GameClient>(restarted->Origin());
    ASSERT_TRUE(dashboard->Open(restarted->GameUrl()));
    dashboard->Send(Message("hello", {{"room", code}, {"token", token}}));
    ASSERT_TRUE(dashboard->Take("room"));
    ASSERT_TRUE(PlayUntil(players, [&](const Player& p) { return p.results.size() >= 16; }));
    EXPECT_TRUE(players[0]->results.contains(open));
}

TEST_F(ServerGame, ASecondServerIsRefusedWhileTheExportStillReads) {
    ServerProcess server(Settings());
    ASSERT_TRUE(server.started) << server.Errors();
    auto teacher = Teacher(server, server.token);
    ASSERT_TRUE(teacher->Take("room"));
    auto players = Seat(server, 2);
    teacher->Send(Message("start", {{"game", "two-setting"}, {"rounds", 3}}));
    ASSERT_TRUE(PlayUntil(players, [](const Player& p) { return p.results.size() == 3; }));

    QProcess second;
    second.start(ZAVAV_SERVER_PATH,
                 {"--port", "0", "--db", QString::fromStdString(Path("classes.sqlite"))});
    ASSERT_TRUE(second.waitForFinished(kPatienceMs));
    EXPECT_EQ(second.exitCode(), 1);
    const QString refusal = second.readAllStandardError();
    EXPECT_TRUE(refusal.contains("another zavav-server is using")) << refusal.toStdString();
    EXPECT_EQ(refusal.count('\n'), 1);

    EXPECT_EQ(ExportCsv(server.code).size(), 4u);
    QProcess json;
    json.start(ZAVAV_CLI_PATH,
               {"game", "export", "--db", QString::fromStdString(Path("classes.sqlite")), "--room",
                QString::fromStdString(server.code).toLower()});
    ASSERT_TRUE(json.waitForFinished(kPatienceMs));
    const Json file = Json::parse(json.readAllStandardOutput().toStdString(), nullptr, false);
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file["room"], server.code);
    EXPECT_EQ(file["rounds"].size(), 3u);
    EXPECT_EQ(file["players"].size(), 2u);
}

}  // namespace

}  // namespace zavav
