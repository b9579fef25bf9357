#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "game/protocol.h"
#include "game/rules.h"

namespace zavav {

// What a room stores: every change of its state, with every draw it made (codes,
// nicknames, questions, outcomes), so that the records alone rebuild the room exactly
// (Room::Rebuild). A room changes only by applying its records, live or replayed:
// the room's inputs decide, the records carry the decision. Secrets are stored as
// their hashes only. Connections are not stored: after a rebuild every player is
// away until it resumes.

enum class PairKind { kHuman, kQuantum };
inline constexpr std::array<std::string_view, 2> kPairKindNames = {"human", "quantum"};

// The kinds of rounds the statistics keep apart: a human pair's round with the
// signalling switch on is a signalling round. A quantum pair's rounds are quantum
// whatever the switch (its players measure; the partner's question is not shown).
enum class RoundKind { kHuman, kQuantum, kSignalling };
inline constexpr int kRoundKindCount = 3;
inline constexpr std::array<std::string_view, kRoundKindCount> kRoundKindNames = {
    "human", "quantum", "signalling"};

struct RoomCreatedRecord {
    std::string code;
    std::string tokenHash;
    friend bool operator==(const RoomCreatedRecord&, const RoomCreatedRecord&) = default;
};
struct PlayerJoinedRecord {
    PlayerId player = 0;
    std::string nickname;
    std::string secretHash;
    friend bool operator==(const PlayerJoinedRecord&, const PlayerJoinedRecord&) = default;
};
struct PlayerLeftRecord {
    PlayerId player = 0;
    bool removed = false;  // by the teacher
    friend bool operator==(const PlayerLeftRecord&, const PlayerLeftRecord&) = default;
};
struct LockRecord {
    bool locked = false;
    friend bool operator==(const LockRecord&, const LockRecord&) = default;
};
struct ModeRecord {
    PairMode pairs = PairMode::kHuman;
    bool signalling = false;
    friend bool operator==(const ModeRecord&, const ModeRecord&) = default;
};
struct PairFormedRecord {
    PairId pair = 0;
    PlayerId first = 0;  // the pair's first player: "a" and x of its rounds
    PlayerId second = 0;
    PairKind kind = PairKind::kHuman;
    friend bool operator==(const PairFormedRecord&, const PairFormedRecord&) = default;
};
struct PairKindRecord {  // a game's start sets each pair's kind by the mode
    PairId pair = 0;
    PairKind kind = PairKind::kHuman;
    friend bool operator==(const PairKindRecord&, const PairKindRecord&) = default;
};
struct PairEndedRecord {  // a player left; its partner waits to be paired again
    PairId pair = 0;
    friend bool operator==(const PairEndedRecord&, const PairEndedRecord&) = default;
};
struct GameStartedRecord {
    GameId game = 0;
    GameKind kind = GameKind::kThreeSetting;
    uint32_t rounds = 0;  // per pair; 0 open-ended
    friend bool operator==(const GameStartedRecord&, const GameStartedRecord&) = default;
};
struct PauseRecord {
    bool paused = false;
    friend bool operator==(const PauseRecord&, const PauseRecord&) = default;
};
struct GameEndedRecord {
    GameId game = 0;
    friend bool operator==(const GameEndedRecord&, const GameEndedRecord&) = default;
};
struct RoundStartedRecord {
    RoundId round = 0;
    GameId game = 0;
    PairId pair = 0;
    RoundKind kind = RoundKind::kHuman;
    int x = 0;  // the first player's question
    int y = 0;  // the second's
    friend bool operator==(const RoundStartedRecord&, const RoundStartedRecord&) = default;
};
struct AnswerRecord {  // an answer, or a quantum pair's outcome, before anyone sees it
    RoundId round = 0;
    PlayerId player = 0;
    int answer = 0;
    friend bool operator==(const AnswerRecord&, const AnswerRecord&) = default;
};
struct RoundFinishedRecord {  // both answered: the result, before anyone sees it
    RoundId round = 0;
    bool win = false;
    friend bool operator==(const RoundFinishedRecord&, const RoundFinishedRecord&) = default;
};
struct RoundVoidRecord {  // a round its pair can no longer finish (the game ended, a player left)
    RoundId round = 0;
    friend bool operator==(const RoundVoidRecord&, const RoundVoidRecord&) = default;
};

using Record = std::variant<RoomCreatedRecord, PlayerJoinedRecord, PlayerLeftRecord, LockRecord,
                            ModeRecord, PairFormedRecord, PairKindRecord, PairEndedRecord,
                            GameStartedRecord, PauseRecord, GameEndedRecord, RoundStartedRecord,
                            AnswerRecord, RoundFinishedRecord, RoundVoidRecord>;
inline constexpr std::array<std::string_view, std::variant_size_v<Record>> kRecordTypes = {
    "room", "joined", "left",       "lock",  "mode",   "pair",   "pair-kind", "pair-ended",
    "game", "pause",  "game-ended", "round", "answer", "result", "void"};

// A finished round as the statistics and the dashboard see it, from the records.
struct FinishedRound {
    RoundId round = 0;
    GameId game = 0;
    GameKind gameKind = GameKind::kThreeSetting;
    PairId pair = 0;
    RoundKind kind = RoundKind::kHuman;
    PlayerId first = 0;
    PlayerId second = 0;
    int x = 0;  // questions and answers, the pair's first player's first
    int y = 0;
    int a = 0;
    int b = 0;
    bool win = false;

    friend bool operator==(const FinishedRound&, const FinishedRound&) = default;
};

// A record as one line of JSON, for the server's database: {"type":"answer",
// "round":17,"player":3,"answer":1}. The same fields as the structs, in their order.
std::string RecordText(const Record& record);
// The reader of stored records: a record, or nothing and why (one English line).
// Never throws.
std::optional<Record> ReadRecordText(std::string_view text, std::string& why);

}  // namespace zavav
