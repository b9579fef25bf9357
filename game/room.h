#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/codes.h"
#include "game/protocol.h"
#include "game/random_source.h"
#include "game/records.h"

namespace zavav {

// A room of the class's game as a state machine that the server drives. The server
// owns the sockets, the clock and the storage; the room decides everything else:
// who may do what, the pairs, the rounds, the quantum pair's outcomes, the results.
//
// Each input returns Effects. The server stores all of its records (in one
// transaction) before it sends any of its messages, so a round's result, an answer's
// acknowledgement and a quantum outcome are stored before anyone sees them. Where
// storing fails, the server drops the room and rebuilds it from what was stored
// (Rebuild), which undoes the input: nobody saw anything of it.
//
// Pairs: a player who joins is paired with a player waiting unpaired and present,
// else waits. A pair plays its rounds at its own pace: each round, fresh questions
// for both, drawn uniformly and independently; the round ends when both have
// answered (or measured) and the next one starts at once, up to the game's rounds.
// A player away (its connection dropped) keeps its seat and its pair; the server
// decides when it is gone for good and calls Leave. Its partner is then paired
// again at once where someone waits, else waits itself.
// Modes: the pairs' kind is set for every pair when a game starts (half: the pairs
// in order, human first, alternately) and for a new pair when it forms (half: the
// kind with fewer pairs, human on a tie). The signalling switch applies to human
// pairs from their next round.

inline constexpr int kMaxPlayersPerRoom = 64;

// Where a message goes.
struct Recipient {
    enum class Kind {
        kSender,     // the connection whose input this is
        kPlayer,     // the connection holding this seat, if any is
        kDashboard,  // every connection of this room that showed the token
    };
    Kind kind = Kind::kSender;
    PlayerId player = 0;  // kPlayer

    friend bool operator==(const Recipient&, const Recipient&) = default;
};

struct Outgoing {
    Recipient to;
    std::string text;  // one JSON message (game_interface.md lists them)
};

struct Effects {
    std::vector<Record> records;     // store all of these first
    std::vector<Outgoing> messages;  // then send these, in order
    // join and resume: the sender's connection now holds this seat (a connection that
    // held it before is closed with 4007, "seat taken over").
    std::optional<PlayerId> seat;
    bool teacher = false;  // hello: the sender showed the token; it now gets the dashboard
    // The sender's message was refused: its error message is among the messages; close
    // the sender's connection after it with RefusalCloseCode (0: keep it).
    std::optional<Refusal> refusal;
    // Seats whose connections the server closes after the messages (a removed player:
    // 4010, after its "removed" error).
    std::vector<PlayerId> closeSeats;
};

// Who sent a message, as the server knows it from the connection.
struct Sender {
    std::optional<PlayerId> seat;  // after join or resume on this connection
    bool teacher = false;          // after hello with the token on this connection
};

enum class GameState { kNone, kRunning, kPaused };  // kNone: before the first game, between games
inline constexpr std::array<std::string_view, 3> kGameStateNames = {"none", "running", "paused"};

struct PlayerState {
    PlayerId id = 0;
    std::string nickname;
    bool present = false;  // a connection holds its seat now
    bool left = false;     // gone for good (left or removed); kept for the records
    std::optional<PairId> pair;
};

struct PairState {
    PairId id = 0;
    PlayerId first = 0;
    PlayerId second = 0;
    PairKind kind = PairKind::kHuman;
    bool ended = false;
    std::optional<RoundId> openRound;
    uint32_t played = 0;  // finished rounds in the current (or last) game
    uint32_t wins = 0;
};

struct RoomState {
    std::string code;
    bool locked = false;
    PairMode mode = PairMode::kHuman;
    bool signalling = false;
    GameState game = GameState::kNone;
    GameId gameId = 0;  // the current game, or the last one; 0 before any
    GameKind gameKind = GameKind::kThreeSetting;
    uint32_t gameRounds = 0;           // per pair; 0 open-ended
    std::vector<PlayerState> players;  // by id
    std::vector<PairState> pairs;      // by id
};

class Room {
  public:
    // A new room: its code and teacher token drawn from `random`; the token is handed
    // out here once, and the room keeps only its hash. `random` must outlive the room.
    struct Created;
    static Created Create(RandomSource& random, SecretHash hash);

    // The room its stored records describe, in the order stored; nothing and why when
    // they do not make a room (a damaged or foreign file). Every player is away.
    static std::optional<Room> Rebuild(std::span<const Record> records, RandomSource& random,
                                       SecretHash hash, std::string& why);

    // A message the reader accepted, from a connection of this room (for join, resume
    // and hello: the room whose code the message names; the server refuses an unknown
    // code itself with RefusalText(Refusal::kNoSuchRoom)).
    Effects Handle(const Sender& sender, const ClientMessage& message);
    // The connection holding this seat closed or was dropped: the seat is kept.
    Effects Away(PlayerId seat);
    // The seat is given up for good (the server's decision, e.g. away too long): as if
    // its player had sent "leave".
    Effects Leave(PlayerId seat);

    // Whether this is the room's token (compared in constant time, as hashes).
    bool TokenMatches(std::string_view token) const;

    const std::string& Code() const;
    const RoomState& State() const;
    // Every finished round, in the order they finished.
    const std::vector<FinishedRound>& Rounds() const;
    // Every record so far, in order (what the server has stored, or is about to).
    const std::vector<Record>& Records() const;

    // The dashboard's messages for a connection that just showed the token: the room
    // as it stands and every finished round (also part of Handle's hello effects).
    std::vector<std::string> DashboardTexts() const;

  private:
    Room(RandomSource& random, SecretHash hash);

    // Applies one record: the only way the state changes. Empty, or why the record
    // does not fit (Rebuild's refusal; never for the room's own records).
    std::string Apply(const Record& record);
    // Applies the record and keeps it among the effects' records.
    void Take(Effects& effects, Record record);

    Effects Join(const Sender& sender);
    Effects Resume(const Sender& sender, std::string_view secret);
    Effects Hello(const Sender& sender, std::string_view token);
    // An answer, or a measurement (no answer).
    Effects Give(const Sender& sender, RoundId round, std::optional<int> answer);
    Effects Teach(const ClientMessage& message);
    void Depart(Effects& effects, PlayerId id, bool removed);

    // Pairs the present players who wait, in the order of their seats.
    void PairWaiting(Effects& effects);
    PairKind KindOfNewPair() const;
    void StartRound(Effects& effects, PairId pair);
    void StartRoundsAndTell(Effects& effects);
    void VoidOpenRound(Effects& effects, PairId pair);
    void EndIfDone(Effects& effects);

    std::string PlayerText(PlayerId id) const;
    std::string ResultOf(const FinishedRound& round, PlayerId to) const;
    void TellPlayer(Effects& effects, PlayerId id) const;
    void TellEveryone(Effects& effects) const;
    void TellDashboard(Effects& effects) const;
    void SendRound(Effects& effects, RoundId round, PlayerId to, Recipient recipient) const;

    RandomSource* m_random;
    SecretHash m_hash;
    RoomState m_state;
    std::string m_tokenHash;
    std::vector<std::string> m_secretHashes;  // by player id − 1
    std::vector<Record> m_records;
    std::vector<FinishedRound> m_rounds;
    std::vector<RoundStartedRecord> m_started;  // every round started, by id − 1
    std::vector<std::array<int, 2>> m_answers;  // by round id − 1: −1 until answered
    std::vector<uint8_t> m_roundEnded;          // by round id − 1: finished or void
};

struct Room::Created {
    Room room;
    std::string token;  // shown once, in the dashboard's address
    Effects effects;    // the room's first record
};

}  // namespace zavav
