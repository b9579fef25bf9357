/*
 * Plays whole classes against the game's room without a network and checks what is stored, what is
 * sent and to whom. A Classroom stands in for the server: a message goes through Send to
 * Room::Handle, and Route stores the returned records, then updates the clients and fills their
 * inboxes. Tests mostly act on what a client was told, through OpenRound and Last, so a wrong
 * message leads to a wrong move. The stored records also serve to rebuild a room, and the last
 * tests compare quantum outcomes with the singlet's probabilities.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/class_view.h"
#include "game/protocol.h"
#include "game/quantum_pair.h"
#include "game/room.h"
#include "stats/rate_tests.h"

namespace zavav {
namespace {

using Json = nlohmann::json;

// Any function of the text alone will do for the tests; the server hands in SHA-256.
std::string TestHash(std::string_view text) {
    // std::hash promises equal results for equal text only within one run of the program. That is
    // enough, since a room and the one rebuilt from its records live in the same test.
    return "h" + std::to_string(std::hash<std::string_view>{}(text));
}

// One connection as the server would see it. A player who comes back gets a new Client, and the
// old one stays in the list with its seat and secret, so tests can still compare with it.
struct Client {
    std::optional<PlayerId> seat;
    bool teacher = false;
    bool open = true;
    std::vector<Json> inbox;
    std::string secret;

    // Keeps the order of arrival, so [0] is the first message of the type and [1] the second. m is
    // const, and operator[] on a const object needs the key to exist, so a delivered message must
    // carry a type.
    std::vector<Json> OfType(const std::string& type) const {
        std::vector<Json> found;
        for (const Json& m : inbox) {
            if (m["type"] == type) {
                found.push_back(m);
            }
        }
        return found;
    }
    std::optional<Json> Last(const std::string& type) const {
        const std::vector<Json> found = OfType(type);
        return found.empty() ? std::nullopt : std::optional<Json>(found.back());
    }
};

// A class around one room, routing the effects as the server would, and checking on
// the way that nothing is sent before what it shows is stored.
class Classroom {
  public:
    explicit Classroom(uint64_t seed) : m_random(seed), m_room(Create()) {}

    Room& room() { return m_room; }
    SeededRandom& random() { return m_random; }
    const std::vector<Record>& stored() const { return m_stored; }
    // Index 0 is the dashboard set up by Create(), so the first player to join is client 1. The
    // reference may become invalid when Connect() grows the vector: take it afresh after a join or
    // a reconnect.
    Client& teacher() { return m_clients[0]; }
    Client& client(size_t i) { return m_clients[i]; }

    // A new connection; returns its index.
    size_t Connect() {
        m_clients.push_back({});
        return m_clients.size() - 1;
    }

    // The sender's seat and role are what Route last noted for this connection. The effects are
    // returned after routing, for tests that look at the records or the refusal.
    Effects Send(size_t from, const ClientMessage& message) {
        Client& c = m_clients[from];
        Effects effects = m_room.Handle({c.seat, c.teacher}, message);
        Route(from, effects);
        return effects;
    }

    Effects SendText(size_t from, const std::string& text) {
        const MessageReading reading = ReadClientMessage(text);
        EXPECT_TRUE(reading.message) << reading.detail;
        return Send(from, *reading.message);
    }

    size_t Join() {
        const size_t c = Connect();
        Send(c, JoinMessage{m_room.Code()});
        return c;
    }

    // The connection is closed first, so messages that its absence causes for its seat or the
    // dashboard do not land in its own inbox. The seat stays noted on the closed client. Without a
    // seat the room is not told.
    void Drop(size_t c) {
        m_clients[c].open = false;
        if (m_clients[c].seat) {
            Route(c, m_room.Away(*m_clients[c].seat));
        }
    }

    size_t Reconnect(size_t old) {
        // Copied before Connect(), which may move the clients in memory. The new client is given
        // it by hand because a resumed welcome carries no secret, and a second reconnect would
        // have nothing to send.
        const std::string secret = m_clients[old].secret;
        const size_t c = Connect();
        m_clients[c].secret = secret;
        Send(c, ResumeMessage{m_room.Code(), secret});
        return c;
    }

    // The player's open round, from what it was told.
    std::optional<Json> OpenRound(size_t c) const {
        const Client& client = m_clients[c];
        // Replays the inbox: a round message opens a round, and the result with the same number
        // closes it. The number matters because a late answer brings an old result again: with
        // round 2 open, a second result for round 1 must leave it open. A round that ends without
        // a result stays here until the next round message.
        std::optional<Json> round;
        for (const Json& m : client.inbox) {
            if (m["type"] == "round") {
                round = m;
            } else if ((m["type"] == "result") && round && m["round"] == (*round)["round"]) {
                round.reset();
            }
        }
        return round;
    }

  private:
    // Runs as the initialiser of m_room, so the room is a local here and is moved out at the end.
    // The teacher's role is set by hand and the hello's effects are not routed, which leaves the
    // teacher's inbox empty at the start.
    Room Create() {
        Room::Created created = Room::Create(m_random, TestHash);
        m_clients.push_back({});
        m_clients[0].teacher = true;  // the dashboard, after its hello below
        for (Record& r : created.effects.records) {
            m_stored.push_back(r);
        }
        m_token = created.token;
        Room room = std::move(created.room);
        const Effects hello = room.Handle({}, HelloMessage{room.Code(), m_token});
        EXPECT_TRUE(hello.teacher);
        return room;
    }

    void Route(size_t from, const Effects& effects) {
        // Stored first: every record through its text, as the database keeps it.
        for (const Record& r : effects.records) {
            std::string why;
            const std::optional<Record> back = ReadRecordText(RecordText(r), why);
            EXPECT_TRUE(back && *back == r) << RecordText(r) << ": " << why;
            m_stored.push_back(r);
        }
        // Set before any message is delivered: messages to a player are matched by seat, so a
        // newly seated client would otherwise miss those addressed to its own seat.
        if (effects.seat) {
            m_clients[from].seat = effects.seat;
        }
        if (effects.teacher) {
            m_clients[from].teacher = true;
        }
        for (const Outgoing& out : effects.messages) {
            const Json message = Json::parse(out.text);
            EXPECT_EQ(message["v"], kProtocolVersion);
            switch (out.to.kind) {
                case Recipient::Kind::kSender:
                    Deliver(m_clients[from], message);
                    break;
                case Recipient::Kind::kPlayer:
                    for (Client& c : m_clients) {
                        if (c.open && c.seat == out.to.player) {
                            Deliver(c, message);
                        }
                    }
                    break;
                case Recipient::Kind::kDashboard:
                    for (Client& c : m_clients) {
                        if (c.open && c.teacher) {
                            Deliver(c, message);
                        }
                    }
                    break;
            }
        }
        // Comes after the messages, so that a removed player still receives the error that tells
        // it why.
        for (const PlayerId seat : effects.closeSeats) {
            for (Client& c : m_clients) {
                if (c.seat == seat) {
                    c.open = false;
                }
            }
        }
        if (effects.refusal && RefusalCloseCode(*effects.refusal) != 0) {
            m_clients[from].open = false;
        }
    }

    // A welcome without a secret, as after a resume, leaves the known one in place.
    void Deliver(Client& c, const Json& message) {
        if (message["type"] == "welcome" && message.contains("secret")) {
            c.secret = message["secret"];
        }
        c.inbox.push_back(message);
    }

    // The order of these members matters. Create() runs while m_room is initialised and already
    // uses m_random, m_clients, m_stored and m_token, so m_room has to stay last.
    SeededRandom m_random;
    std::vector<Client> m_clients;
    std::vector<Record> m_stored;
    std::string m_token;
    Room m_room;
};

TEST(GameRoom, CreatesACodeAndKeepsOnlyTheTokensHash) {
    SeededRandom random(3);
    Room::Created created = Room::Create(random, TestHash);
    EXPECT_EQ(ReadRoomCode(created.room.Code()).code, created.room.Code());
    EXPECT_TRUE(IsSecretText(created.token));
    EXPECT_TRUE(created.room.TokenMatches(created.token));
    EXPECT_FALSE(created.room.TokenMatches(std::string(32, '0')));
    ASSERT_EQ(created.effects.records.size(), 1u);
    // Looks at the text as it would be kept: the hash must be in it, the token itself must not.
    const std::string stored = RecordText(created.effects.records[0]);
    EXPECT_EQ(stored.find(created.token), std::string::npos);
    EXPECT_NE(stored.find(TestHash(created.token)), std::string::npos);
}

// A pairs with b as soon as b joins, c then waits, and d completes the second pair with c as its
// first player.
TEST(GameRoom, PairsFormInJoinOrderAndAnOddPlayerWaits) {
    Classroom room(4);
    const size_t a = room.Join();
    EXPECT_EQ(room.client(a).Last("state").value()["waiting"], "partner");
    const size_t b = room.Join();
    const size_t c = room.Join();
    EXPECT_EQ(room.room().State().pairs.size(), 1u);
    EXPECT_EQ(room.client(a).Last("state").value()["pair"]["partner"],
              room.client(b).OfType("welcome")[0]["nickname"]);
    EXPECT_EQ(room.client(c).Last("state").value()["waiting"], "partner");
    const size_t d = room.Join();
    ASSERT_EQ(room.room().State().pairs.size(), 2u);
    EXPECT_EQ(room.room().State().pairs[1].first, *room.client(c).seat);
    EXPECT_EQ(room.room().State().pairs[1].second, *room.client(d).seat);
    // The dashboard saw every player come.
    const Json last = room.teacher().Last("room").value();
    EXPECT_EQ(last["players"].size(), 4u);
    EXPECT_EQ(last["pairs"].size(), 2u);
}

TEST(GameRoom, AnAnswerSentAgainIsAcknowledgedAgainAndCountedOnce) {
    Classroom room(5);
    const size_t a = room.Join();
    const size_t b = room.Join();
    room.Send(0, StartMessage{GameKind::kTwoSetting, 0});
    const RoundId r = room.OpenRound(a).value()["round"];
    const Effects first = room.Send(a, AnswerMessage{r, 1});
    EXPECT_EQ(first.records.size(), 1u);
    const Effects again = room.Send(a, AnswerMessage{r, 0});  // even with another answer
    EXPECT_TRUE(again.records.empty());
    EXPECT_EQ(room.client(a).OfType("ack").size(), 2u);
    // The second message said 0, but the ack repeats the stored 1.
    EXPECT_EQ(room.client(a).OfType("ack")[1]["answer"], 1);
    room.Send(b, AnswerMessage{r, 0});
    EXPECT_EQ(room.room().Rounds().size(), 1u);
    // After the result, the same answer again: its ack and its result again, nothing stored.
    const Effects late = room.Send(b, AnswerMessage{r, 0});
    EXPECT_TRUE(late.records.empty());
    EXPECT_EQ(room.client(b).OfType("result").size(), 2u);
    EXPECT_EQ(room.room().Rounds().size(), 1u);
    EXPECT_EQ(room.room().State().pairs[0].played, 1u);
}

TEST(GameRoom, AResultIsStoredBeforeAnyoneSeesIt) {
    Classroom room(6);
    for (int i = 0; i < 4; ++i) {
        room.Join();
    }
    room.Send(0, ModeMessage{PairMode::kHalf, false});
    room.Send(0, StartMessage{GameKind::kThreeSetting, 5});
    // In one step both players of a pair can act once, which finishes one round for each pair.
    // Five such steps play the game out; the remaining ones find no open round and do nothing.
    for (int step = 0; step < 40; ++step) {
        for (size_t c = 1; c <= 4; ++c) {
            const std::optional<Json> open = room.OpenRound(c);
            if (!open) {
                continue;
            }
            const RoundId r = (*open)["round"];
            const Effects e = (*open)["kind"] == "quantum" ? room.Send(c, MeasureMessage{r})
                                                           : room.Send(c, AnswerMessage{r, 0});
            // A result, an outcome or an ack sent comes with its records in the same
            // effects, which the server stores before it sends.
            bool finished = false;
            bool answered = false;
            for (const Record& rec : e.records) {
                finished |= std::holds_alternative<RoundFinishedRecord>(rec);
                // A measurement is stored as an AnswerRecord too, so one flag serves both acks and
                // outcomes.
                answered |= std::holds_alternative<AnswerRecord>(rec);
            }
            for (const Outgoing& out : e.messages) {
                const Json m = Json::parse(out.text);
                if (m["type"] == "result") {
                    EXPECT_TRUE(finished);
                }
                if (m["type"] == "outcome" || m["type"] == "ack") {
                    EXPECT_TRUE(answered);
                }
            }
        }
    }
    // Five rounds for each pair, then the game ended by itself.
    EXPECT_EQ(room.room().Rounds().size(), 10u);
    EXPECT_EQ(room.room().State().game, GameState::kNone);
    EXPECT_EQ(room.room().State().pairs[0].kind, PairKind::kHuman);
    EXPECT_EQ(room.room().State().pairs[1].kind, PairKind::kQuantum);
}

// act gets the room, a seated player of a human pair and a connection without a seat, and returns
// the effects of the one message under test.
struct RefusalCase {
    const char* name;
    std::function<Effects(Classroom&, size_t player, size_t stranger)> act;
    Refusal refusal;
};

TEST(GameRoom, RefusesWhatItsSenderMayNotDoAndChangesNothing) {
    // Some rows also fix the order of the checks: the hello from a seat carries a wrong token as
    // well, yet the reason is kSeatedAlready. For another pair's round, p is client 1 and p + 2 is
    // client 3, the first player of the second pair.
    const RefusalCase cases[] = {
        {"a command without the token",
         [](Classroom& r, size_t p, size_t) { return r.Send(p, EndMessage{}); },
         Refusal::kNotTeacher},
        {"start from a stranger",
         [](Classroom& r, size_t, size_t s) {
             return r.Send(s, StartMessage{GameKind::kTwoSetting, 3});
         },
         Refusal::kNotTeacher},
        {"an answer without a seat",
         [](Classroom& r, size_t p, size_t s) {
             return r.Send(s, AnswerMessage{r.OpenRound(p).value()["round"], 0});
         },
         Refusal::kNotSeated},
        {"leave without a seat",
         [](Classroom& r, size_t, size_t s) { return r.Send(s, LeaveMessage{}); },
         Refusal::kNotSeated},
        {"another pair's round",
         [](Classroom& r, size_t p, size_t) {
             return r.Send(p + 2, AnswerMessage{r.OpenRound(p).value()["round"], 0});
         },
         Refusal::kNotYourRound},
        {"a round that never was",
         [](Classroom& r, size_t p, size_t) {
             return r.Send(p, AnswerMessage{999, 0});
         },
         Refusal::kNotYourRound},
        {"a measurement in a human round",
         [](Classroom& r, size_t p, size_t) {
             return r.Send(p, MeasureMessage{r.OpenRound(p).value()["round"]});
         },
         Refusal::kWrongAction},
        {"start during a game",
         [](Classroom& r, size_t, size_t) {
             return r.Send(0, StartMessage{GameKind::kTwoSetting, 3});
         },
         Refusal::kNotNow},
        {"remove no one", [](Classroom& r, size_t, size_t) { return r.Send(0, RemoveMessage{77}); },
         Refusal::kNotNow},
        {"join twice",
         [](Classroom& r, size_t p, size_t) { return r.Send(p, JoinMessage{r.room().Code()}); },
         Refusal::kSeatedAlready},
        {"join as the teacher",
         [](Classroom& r, size_t, size_t) { return r.Send(0, JoinMessage{r.room().Code()}); },
         Refusal::kSeatedAlready},
        {"join another room",
         [](Classroom& r, size_t, size_t s) { return r.Send(s, JoinMessage{"ZZZZZZ"}); },
         Refusal::kNoSuchRoom},
        {"a wrong secret",
         [](Classroom& r, size_t, size_t s) {
             return r.Send(s, ResumeMessage{r.room().Code(), std::string(32, 'f')});
         },
         Refusal::kWrongSecret},
        {"a wrong token",
         [](Classroom& r, size_t, size_t s) {
             return r.Send(s, HelloMessage{r.room().Code(), std::string(32, 'f')});
         },
         Refusal::kWrongToken},
        {"hello from a seat",
         [](Classroom& r, size_t p, size_t) {
             return r.Send(p, HelloMessage{r.room().Code(), std::string(32, 'f')});
         },
         Refusal::kSeatedAlready},
    };
    for (const RefusalCase& c : cases) {
        Classroom room(7);
        const size_t p = room.Join();
        room.Join();
        room.Join();
        room.Join();
        const size_t stranger = room.Connect();
        room.Send(0, StartMessage{GameKind::kTwoSetting, 0});
        // Taken after the start message, so the joins and the start belong to the baseline and a
        // further record could come only from the refused message.
        const size_t stored = room.stored().size();
        const std::string before = room.room().DashboardTexts()[0];
        const Effects e = c.act(room, p, stranger);
        ASSERT_TRUE(e.refusal) << c.name;
        EXPECT_EQ(RefusalName(*e.refusal), RefusalName(c.refusal)) << c.name;
        EXPECT_TRUE(e.records.empty()) << c.name;
        EXPECT_EQ(room.stored().size(), stored) << c.name;
        EXPECT_EQ(room.room().DashboardTexts()[0], before) << c.name;
        ASSERT_EQ(e.messages.size(), 1u) << c.name;
        EXPECT_EQ(e.messages[0].to.kind, Recipient::Kind::kSender) << c.name;
    }
}

TEST(GameRoom, ALockedOrFullRoomTakesNoOneMore) {
    Classroom room(8);
    room.Send(0, LockMessage{true});
    // Refused without a seat, so it does not use up one of the kMaxPlayersPerRoom places that the
    // loop below fills.
    const size_t late = room.Connect();
    EXPECT_EQ(room.Send(late, JoinMessage{room.room().Code()}).refusal, Refusal::kRoomLocked);
    room.Send(0, LockMessage{false});
    for (int i = 0; i < kMaxPlayersPerRoom; ++i) {
        ASSERT_FALSE(room.Send(room.Connect(), JoinMessage{room.room().Code()}).refusal);
    }
    EXPECT_EQ(room.Send(room.Connect(), JoinMessage{room.room().Code()}).refusal,
              Refusal::kRoomFull);
    EXPECT_EQ(room.room().State().pairs.size(), size_t(kMaxPlayersPerRoom / 2));
}

TEST(GameRoom, APlayerWhoLeavesFreesItsPartnerForTheNextToCome) {
    Classroom room(9);
    const size_t a = room.Join();
    const size_t b = room.Join();
    room.Send(0, StartMessage{GameKind::kThreeSetting, 0});
    const RoundId r = room.OpenRound(a).value()["round"];
    room.Send(a, AnswerMessage{r, 1});
    room.Send(a, LeaveMessage{});
    // The open round is void: nothing of it counts, and b waits.
    EXPECT_TRUE(room.room().Rounds().empty());
    EXPECT_EQ(room.client(b).Last("state").value()["waiting"], "partner");
    EXPECT_EQ(room.Send(b, AnswerMessage{r, 0}).refusal, Refusal::kNotYourRound);
    // The game is still running, so the new pair of b and c gets a round at once, under a new
    // number; r is not used again.
    const size_t c = room.Join();
    const std::optional<Json> next = room.OpenRound(b);
    ASSERT_TRUE(next);
    EXPECT_NE((*next)["round"], r);
    EXPECT_EQ(room.OpenRound(c).value()["round"], (*next)["round"]);
    // The seat a left cannot be taken again.
    const size_t back = room.Reconnect(a);
    EXPECT_FALSE(room.client(back).seat);
    EXPECT_EQ(room.client(back).Last("error").value()["problem"], "removed");
}

TEST(GameRoom, TheTeacherRemovesAPlayerWhoseConnectionIsClosed) {
    Classroom room(10);
    const size_t a = room.Join();
    room.Join();
    const Effects e = room.Send(0, RemoveMessage{*room.client(a).seat});
    EXPECT_EQ(e.closeSeats, std::vector<PlayerId>{*room.client(a).seat});
    EXPECT_EQ(room.client(a).Last("error").value()["problem"], "removed");
    const size_t back = room.Connect();
    // The secret is the one the seat was given, but the seat is gone, so the problem is "removed"
    // and not a wrong secret. Leaving of one's own accord gives the same problem, as the test
    // above shows.
    room.Send(back, ResumeMessage{room.room().Code(), room.client(a).secret});
    EXPECT_EQ(room.client(back).Last("error").value()["problem"], "removed");
}

TEST(GameRoom, AResumedPlayerGetsItsSeatItsRoundAndItsAnswerBack) {
    Classroom room(11);
    const size_t a = room.Join();
    const size_t b = room.Join();
    room.Send(0, ModeMessage{PairMode::kQuantum, false});
    room.Send(0, StartMessage{GameKind::kThreeSetting, 0});
    const Json round = room.OpenRound(a).value();
    // b does not measure, which keeps the round open across the drop. With both outcomes in, the
    // round would be finished and a would come back to a later one.
    room.Send(a, MeasureMessage{round["round"]});
    const int outcome = room.client(a).Last("outcome").value()["outcome"];
    room.Drop(a);
    EXPECT_FALSE(room.client(b).Last("state").value()["pair"]["partnerPresent"]);
    const size_t again = room.Reconnect(a);
    EXPECT_EQ(room.client(again).seat, room.client(a).seat);
    EXPECT_FALSE(room.client(again).Last("welcome").value().contains("secret"));
    EXPECT_EQ(room.client(again).Last("round").value(), round);
    EXPECT_EQ(room.client(again).Last("outcome").value()["outcome"], outcome);
    EXPECT_TRUE(room.client(b).Last("state").value()["pair"]["partnerPresent"]);
    // Measuring again changes nothing.
    EXPECT_TRUE(room.Send(again, MeasureMessage{round["round"]}).records.empty());
    EXPECT_EQ(room.client(again).Last("outcome").value()["outcome"], outcome);
}

TEST(GameRoom, TheSignallingSwitchShowsHumanPairsThePartnersQuestion) {
    Classroom room(12);
    for (int i = 0; i < 4; ++i) {
        room.Join();
    }
    // Half mode makes clients 1 and 2 a human pair and clients 3 and 4 a quantum one. The switch
    // turns the human pair's rounds into signalling rounds and leaves the quantum pair's alone.
    room.Send(0, ModeMessage{PairMode::kHalf, true});
    room.Send(0, StartMessage{GameKind::kTwoSetting, 0});
    const Json human = room.OpenRound(1).value();
    const Json quantum = room.OpenRound(3).value();
    EXPECT_EQ(human["kind"], "signalling");
    EXPECT_TRUE(human.contains("partnerQuestion"));
    EXPECT_EQ(human["partnerQuestion"], room.OpenRound(2).value()["question"]);
    EXPECT_EQ(quantum["kind"], "quantum");
    EXPECT_FALSE(quantum.contains("partnerQuestion"));
    // Off again: the human pair's next round is a human one, without the question.
    room.Send(0, ModeMessage{PairMode::kHalf, false});
    // The round opened under the switch keeps its kind, so both players have to finish it before a
    // round of the new kind can open.
    room.Send(1, AnswerMessage{human["round"], 0});
    room.Send(2, AnswerMessage{human["round"], 0});
    const Json next = room.OpenRound(1).value();
    EXPECT_EQ(next["kind"], "human");
    EXPECT_FALSE(next.contains("partnerQuestion"));
}

// A whole class, seeded: joins, answers and measurements, dropped connections and
// resumes, a player leaving, a second game, the switch.
void PlayClass(Classroom& room, int steps) {
    std::vector<size_t> clients;
    for (int i = 0; i < 9; ++i) {
        clients.push_back(room.Join());
    }
    room.Send(0, ModeMessage{PairMode::kHalf, false});
    room.Send(0, StartMessage{GameKind::kThreeSetting, 0});
    // A source apart from the room's own, with a fixed seed: two rooms played with the same number
    // of steps get the same draws here, however many the rooms make themselves.
    SeededRandom choices(99);
    for (int step = 0; step < steps; ++step) {
        const size_t i = UniformBelow(choices, clients.size());
        const size_t c = clients[i];
        // One draw decides the move. A closed client comes back on 0 to 29; an open one drops on 0
        // to 2, and a 3 in the second half flips the signalling switch. From 5 up the player acts
        // on its open round, if it has one, and in a round to be answered what % 2 is the answer:
        // 57 gives 1.
        const uint64_t what = UniformBelow(choices, 100);
        if (!room.client(c).open) {
            if (what < 30) {
                clients[i] = room.Reconnect(c);
            }
            continue;
        }
        if (what < 3) {
            room.Drop(c);
        } else if (what == 3 && step > steps / 2) {
            room.Send(0, ModeMessage{PairMode::kHalf, !room.room().State().signalling});
        } else if (what == 4 && step == steps / 3) {
            room.Send(c, LeaveMessage{});
            clients[i] = room.Join();
        } else if (const std::optional<Json> open = room.OpenRound(c)) {
            const RoundId r = (*open)["round"];
            if ((*open)["kind"] == "quantum") {
                room.Send(c, MeasureMessage{r});
            } else {
                room.Send(c, AnswerMessage{r, int(what % 2)});
            }
        }
        if (step == steps * 2 / 3) {
            room.Send(0, EndMessage{});
            room.Send(0, StartMessage{GameKind::kThreeSetting, 0});
        }
    }
}

TEST(GameRoom, ARoomRebuiltFromItsRecordsIsTheSameRoom) {
    Classroom room(13);
    PlayClass(room, 1500);
    ASSERT_GT(room.room().Rounds().size(), 200u);
    // What the server keeps: the stored texts, read back.
    std::vector<Record> read;
    for (const Record& r : room.stored()) {
        std::string why;
        read.push_back(ReadRecordText(RecordText(r), why).value());
    }
    SeededRandom other(14);
    std::string why;
    // The rebuilt room gets a source with another seed, so what is compared below has to come from
    // the records and not from new draws.
    std::optional<Room> rebuilt = Room::Rebuild(read, other, TestHash, why);
    ASSERT_TRUE(rebuilt) << why;
    // After a restart nobody is connected yet.
    for (const PlayerState& p : room.room().State().players) {
        room.room().Away(p.id);
    }
    EXPECT_EQ(rebuilt->DashboardTexts(), room.room().DashboardTexts());
    EXPECT_EQ(rebuilt->Rounds(), room.room().Rounds());
    for (const UiLanguage language : {UiLanguage::kJapanese, UiLanguage::kEnglish}) {
        const ClassView a = MakeClassView(room.room().Rounds(), GameKind::kThreeSetting, language);
        const ClassView b = MakeClassView(rebuilt->Rounds(), GameKind::kThreeSetting, language);
        for (int k = 0; k < kRoundKindCount; ++k) {
            EXPECT_EQ(a.kinds[k].luckLine, b.kinds[k].luckLine);
            EXPECT_EQ(a.kinds[k].balance.text, b.kinds[k].balance.text);
            EXPECT_EQ(a.kinds[k].histogram.luckyLine, b.kinds[k].histogram.luckyLine);
        }
    }
    // The seats come back with their secrets, and the game goes on.
    EXPECT_TRUE(rebuilt->TokenMatches(std::string(32, '0')) ==
                room.room().TokenMatches(std::string(32, '0')));
    // Player ids count from 1 in the order of joining, so seat 1 is players[0]. A player who left
    // has no seat to resume, hence the condition further down.
    const PlayerId seat = *room.client(1).seat;
    const Effects resumed =
        rebuilt->Handle({}, ResumeMessage{rebuilt->Code(), room.client(1).secret});
    if (!room.room().State().players[seat - 1].left) {
        EXPECT_EQ(resumed.seat, seat);
    }
}

TEST(GameRoom, ASeededClassPlaysTheSameTwice) {
    Classroom first(15);
    Classroom second(15);
    // The rooms share a seed and PlayClass makes the same choices, so secrets, questions and
    // outcomes must repeat to the letter. Room code that drew randomness from elsewhere, or in an
    // order that varies, would fail here.
    PlayClass(first, 600);
    PlayClass(second, 600);
    ASSERT_EQ(first.stored().size(), second.stored().size());
    for (size_t i = 0; i < first.stored().size(); ++i) {
        ASSERT_EQ(RecordText(first.stored()[i]), RecordText(second.stored()[i])) << i;
    }
    const ClassView a =
        MakeClassView(first.room().Rounds(), GameKind::kThreeSetting, UiLanguage::kEnglish);
    const ClassView b =
        MakeClassView(second.room().Rounds(), GameKind::kThreeSetting, UiLanguage::kEnglish);
    for (int k = 0; k < kRoundKindCount; ++k) {
        EXPECT_EQ(a.kinds[k].luckLine, b.kinds[k].luckLine);
        EXPECT_EQ(a.kinds[k].neededLine, b.kinds[k].neededLine);
    }
}

TEST(GameRoom, RebuildRefusesRecordsThatDoNotMakeARoom) {
    SeededRandom random(16);
    std::string why;
    const std::vector<Record> noCreation = {LockRecord{true}};
    EXPECT_FALSE(Room::Rebuild(noCreation, random, TestHash, why));
    EXPECT_FALSE(why.empty());
    const RoomCreatedRecord created{"7KQ2MX", "h1"};
    // Each list breaks a rule of a room's history: no creation, two creations, a first player
    // numbered 2 instead of 1, an answer without a round, a player paired with itself, a round
    // without a game or pair, and a room code with the confusable 0.
    const std::vector<std::vector<Record>> wrong = {
        {},
        {created, created},
        {created, PlayerJoinedRecord{2, "Kana 12", "h2"}},
        {created, AnswerRecord{1, 1, 0}},
        {created, PlayerJoinedRecord{1, "Kana 12", "h2"}, PlayerJoinedRecord{2, "Toru 13", "h3"},
         PairFormedRecord{1, 1, 1, PairKind::kHuman}},
        {created, RoundStartedRecord{1, 1, 1, RoundKind::kHuman, 0, 0}},
        {RoomCreatedRecord{"7KQ2M0", "h1"}},
    };
    for (const std::vector<Record>& records : wrong) {
        // Cleared so that a reason left by the list before cannot satisfy the check.
        why.clear();
        EXPECT_FALSE(Room::Rebuild(records, random, TestHash, why));
        EXPECT_FALSE(why.empty());
    }
    // A result the rule does not give.
    std::vector<Record> records = {created,
                                   PlayerJoinedRecord{1, "Kana 12", "h2"},
                                   PlayerJoinedRecord{2, "Toru 13", "h3"},
                                   PairFormedRecord{1, 1, 2, PairKind::kHuman},
                                   GameStartedRecord{1, GameKind::kThreeSetting, 0},
                                   RoundStartedRecord{1, 1, 1, RoundKind::kHuman, 0, 0},
                                   AnswerRecord{1, 1, 0},
                                   AnswerRecord{1, 2, 0}};
    // Both players got question 0 and both answered 0, for which the rule gives false. Swapping
    // the last record alone makes the list acceptable, so the refusal came from that flag and not
    // from the eight records before it.
    records.push_back(RoundFinishedRecord{1, true});
    EXPECT_FALSE(Room::Rebuild(records, random, TestHash, why));
    records.back() = RoundFinishedRecord{1, false};
    EXPECT_TRUE(Room::Rebuild(records, random, TestHash, why)) << why;
}

TEST(GameRecords, TheReaderRefusesDamagedText) {
    // The reader checks values as well as shape: an answer of 2, a question numbered 3 and an
    // empty nickname are refused, just like a missing or an extra field.
    for (const char* text :
         {"", "{}", "[]", R"({"type":"nothing"})", R"({"type":"lock"})",
          R"({"type":"lock","locked":true,"extra":1})",
          R"({"type":"answer","round":1,"player":1,"answer":2})",
          R"({"type":"round","round":1,"game":1,"pair":1,"kind":"human","x":3,"y":0})",
          R"({"type":"joined","player":1,"nickname":"","secretHash":"h"})"}) {
        std::string why;
        EXPECT_FALSE(ReadRecordText(text, why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

// [x][y][a][b]: outcomes of the pair's first and second player at their questions.
using OutcomeCounts =
    std::array<std::array<std::array<std::array<uint64_t, 2>, 2>, kMaxQuestions>, kMaxQuestions>;

// The counts against the singlet's table by chi-square (each pair of questions its own
// multinomial of four outcomes), and each side's ↓ at 1/2 at each pair of questions,
// whatever the partner's question, within 4 standard errors.
void ExpectSinglet(const OutcomeCounts& counts, GameKind game) {
    const int n = QuestionCount(game);
    double statistic = 0;
    int degrees = 0;
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            const auto& c = counts[x][y];
            const uint64_t total = c[0][0] + c[0][1] + c[1][0] + c[1][1];
            // ASSERT_GT ends this function only, not the test that calls it. A pair of questions
            // that did not come up has to stop here, as the shares below divide by total.
            ASSERT_GT(total, 0u);
            const double unlike = QuantumUnlike(game, x, y);
            int cells = 0;
            for (int a = 0; a < 2; ++a) {
                for (int b = 0; b < 2; ++b) {
                    // The two unlike outcomes share the chance unlike equally, and the two like
                    // ones share the rest. With total 1000 and unlike 0.75, [0][1] and [1][0]
                    // expect 375 each, [0][0] and [1][1] 125 each.
                    const double expected = double(total) * (a != b ? unlike : 1 - unlike) / 2;
                    // An outcome the table rules out must not occur at all. It stays out of the
                    // sum, where it would divide by about zero; the small bound allows for
                    // rounding in unlike.
                    if (expected < 1e-9 * double(total)) {
                        EXPECT_EQ(c[a][b], 0u);
                        continue;
                    }
                    const double d = double(c[a][b]) - expected;
                    statistic += d * d / expected;
                    ++cells;
                }
            }
            // The total is given, which costs one degree of freedom: four possible outcomes add 3,
            // two add 1.
            degrees += cells - 1;
            // The standard error of a share near 1/2 is sqrt(0.25 / total). With 10000 rounds at
            // this pair of questions it is 0.005, so a share may differ from 1/2 by 0.02.
            const double error = 4 * std::sqrt(0.25 / double(total));
            // The share of outcome 1, for the first player here and for the second on the next
            // line. Each pair of questions is checked apart, so a share that moved with the
            // partner's question, which would be a signal, shows up.
            EXPECT_NEAR(double(c[1][0] + c[1][1]) / double(total), 0.5, error) << x << y;
            EXPECT_NEAR(double(c[0][1] + c[1][1]) / double(total), 0.5, error) << x << y;
        }
    }
    // The callers use fixed seeds, so the statistic repeats from run to run and the test does not
    // fail by chance now and then.
    EXPECT_GT(ChiSquareUpperTail(statistic, degrees), 0.001)
        << GameKindName(game) << ": chi-square " << statistic << " with " << degrees;
}

// The source of the entangled pair alone, over 10^5 rounds of each game: questions
// uniform, the order of measuring drawn at random.
TEST(GameQuantumPair, OutcomesFollowTheSingletAndSendNoSignal) {
    constexpr int kRounds = 100000;
    for (const GameKind game : {GameKind::kTwoSetting, GameKind::kThreeSetting}) {
        SeededRandom random(17);
        const int n = QuestionCount(game);
        OutcomeCounts counts = {};
        for (int i = 0; i < kRounds; ++i) {
            const int x = int(UniformBelow(random, n));
            const int y = int(UniformBelow(random, n));
            int a;
            int b;
            // Whoever measures first gets std::nullopt, and the other gets the first one's
            // outcome. The counts are indexed by player and not by order of measuring, so both
            // orders must lead to the same table.
            if (DrawChance(random, 0.5)) {
                a = MeasureOutcome(random, game, x, y, std::nullopt);
                b = MeasureOutcome(random, game, x, y, a);
            } else {
                b = MeasureOutcome(random, game, x, y, std::nullopt);
                a = MeasureOutcome(random, game, x, y, b);
            }
            ++counts[x][y][a][b];
        }
        ExpectSinglet(counts, game);
    }
}

// The same through a room: its quantum pairs' rounds are the source's.
TEST(GameQuantumPair, ARoomsQuantumRoundsFollowTheSinglet) {
    constexpr int kRounds = 5000;
    Classroom room(19);
    const size_t a = room.Join();
    const size_t b = room.Join();
    room.Send(0, ModeMessage{PairMode::kQuantum, false});
    room.Send(0, StartMessage{GameKind::kTwoSetting, 0});
    SeededRandom order(18);
    for (int i = 0; i < kRounds; ++i) {
        // Both players measure in each pass, which finishes the round, so the state holds the next
        // one here. value() throws if no round is open.
        const RoundId round = room.room().State().pairs[0].openRound.value();
        const bool aFirst = DrawChance(order, 0.5);
        for (const size_t c : {aFirst ? a : b, aFirst ? b : a}) {
            // Goes to the room directly and not through Send, so the 10000 measurements add
            // nothing to the inboxes or the stored records.
            ASSERT_FALSE(
                room.room().Handle({room.client(c).seat, false}, MeasureMessage{round}).refusal);
        }
    }
    OutcomeCounts counts = {};
    // With 5000 rounds over four pairs of questions, about 1250 fall on each if the questions are
    // uniform, and ExpectSinglet then lets a share differ from 1/2 by about 0.057.
    for (const FinishedRound& f : room.room().Rounds()) {
        EXPECT_EQ(f.kind, RoundKind::kQuantum);
        ++counts[f.x][f.y][f.a][f.b];
    }
    ExpectSinglet(counts, GameKind::kTwoSetting);
}

}  // namespace
}  // namespace zavav
