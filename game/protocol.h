#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "game/rules.h"

namespace zavav {

// The game's messages: one JSON object per WebSocket text frame, {"v": 1, "type": ...}
// and the type's fields, nothing else. ReadClientMessage is the one reader of what
// clients send; what the server sends is written by the room (game/room.h) and by
// RefusalText. Numbers are whole, within the ranges below; booleans are true or
// false; every field named is required unless said otherwise. /work/briefs/
// game_interface.md lists both directions with examples.
inline constexpr int kProtocolVersion = 1;
// The most the reader reads; the server's own limits per connection are lower.
inline constexpr size_t kMaxMessageBytes = 65536;
// Objects and arrays nested deeper than this are refused before they are parsed.
inline constexpr int kMaxMessageDepth = 4;

using PlayerId = uint32_t;  // 1, 2, ... within a room
using PairId = uint32_t;    // 1, 2, ... within a room
using RoundId = uint64_t;   // 1, 2, ... within a room, across its games and pairs
using GameId = uint32_t;    // 1, 2, ... within a room

inline constexpr uint64_t kMaxRoundId = 9007199254740991;  // 2^53 − 1: exact in JavaScript
inline constexpr uint32_t kMaxPlayerId = 1000000;
// A game's rounds per pair at most; 0 asks for an open-ended game.
inline constexpr uint32_t kMaxGameRounds = 10000;

// How the room's pairs play: all human, all quantum, or half of the pairs each.
enum class PairMode { kHuman, kQuantum, kHalf };
inline constexpr int kPairModeCount = 3;
inline constexpr std::array<std::string_view, kPairModeCount> kPairModeNames = {"human", "quantum",
                                                                                "half"};

// A player's messages.
struct JoinMessage {   // {"v":1,"type":"join","room":"7KQ2MX"}
    std::string room;  // as typed: ReadRoomCode's rules (either case)
};
struct ResumeMessage {  // {"v":1,"type":"resume","room":"7KQ2MX","secret":"<32 hex>"}
    std::string room;
    std::string secret;  // 32 lowercase hexadecimal digits
};
struct AnswerMessage {  // {"v":1,"type":"answer","round":17,"answer":0}
    RoundId round = 0;  // 1..kMaxRoundId
    int answer = 0;     // 0 or 1 (↑ or ↓ in the three-setting game)
};
struct MeasureMessage {  // {"v":1,"type":"measure","round":17}
    RoundId round = 0;
};
struct LeaveMessage {};  // {"v":1,"type":"leave"}: gives the seat up for good

// The teacher's messages. The dashboard's connection shows the token first.
struct HelloMessage {  // {"v":1,"type":"hello","room":"7KQ2MX","token":"<32 hex>"}
    std::string room;
    std::string token;  // 32 lowercase hexadecimal digits
};
struct StartMessage {  // {"v":1,"type":"start","game":"three-setting","rounds":30}
    GameKind game = GameKind::kThreeSetting;
    uint32_t rounds = 0;  // 0..kMaxGameRounds; 0: open-ended
};
struct PauseMessage {  // {"v":1,"type":"pause","paused":true}; false carries on
    bool paused = true;
};
struct EndMessage {};  // {"v":1,"type":"end"}
struct LockMessage {   // {"v":1,"type":"lock","locked":true}
    bool locked = true;
};
struct RemoveMessage {    // {"v":1,"type":"remove","player":3}
    PlayerId player = 0;  // 1..kMaxPlayerId
};
struct ModeMessage {  // {"v":1,"type":"mode","pairs":"half","signalling":false}
    PairMode pairs = PairMode::kHuman;
    bool signalling = false;
};

using ClientMessage = std::variant<JoinMessage, ResumeMessage, AnswerMessage, MeasureMessage,
                                   LeaveMessage, HelloMessage, StartMessage, PauseMessage,
                                   EndMessage, LockMessage, RemoveMessage, ModeMessage>;
// The types as spelt in "type", in the order of the variant.
inline constexpr std::array<std::string_view, std::variant_size_v<ClientMessage>>
    kClientMessageTypes = {"join",  "resume", "answer", "measure", "leave",  "hello",
                           "start", "pause",  "end",    "lock",    "remove", "mode"};

// Start, pause, end, lock, remove and mode: only from a connection that showed the
// room's token.
bool IsTeacherCommand(const ClientMessage& message);

// Everything the reader or a room refuses. Each has its name in the protocol (the
// "problem" of an error message, in kRefusalNames) and what the server does with the
// connection (RefusalCloseCode).
enum class Refusal {
    // The reader: the text is not a message of this protocol.
    kTooLarge,      // above kMaxMessageBytes
    kNotJson,       // not JSON, or not UTF-8
    kTooDeep,       // nested deeper than kMaxMessageDepth
    kNotObject,     // JSON, but not an object
    kWrongVersion,  // "v" missing or not kProtocolVersion
    kUnknownType,   // "type" missing, not a string, or not one of kClientMessageTypes
    kMissingField,  // a field of the type missing
    kUnknownField,  // a field the type does not have
    kWrongField,    // a field of the wrong kind or out of its range
    // The room: a message it understands but does not accept from this sender now.
    kNoSuchRoom,     // no open room has this code (or the code is not a code)
    kRoomLocked,     // the teacher locked the room to new players
    kRoomFull,       // kMaxPlayersPerRoom seats taken
    kWrongSecret,    // no seat of this room has that resume secret
    kWrongToken,     // not this room's teacher token
    kNotTeacher,     // a teacher's command from a connection without the token
    kNotSeated,      // a player's message from a connection without a seat
    kSeatedAlready,  // join, resume or hello from a connection that has a seat already
    kRemoved,        // the teacher removed this player (sent to it as it goes)
    kNotYourRound,   // an answer or measurement for a round that is not its own, open or not
    kWrongAction,    // an answer in a quantum pair's round, a measurement in a human one
    kNotNow,         // a teacher's command that does not apply now (end with no game, ...)
};
inline constexpr int kRefusalCount = 21;
inline constexpr std::array<std::string_view, kRefusalCount> kRefusalNames = {
    "too-large",    "not-json",       "too-deep",      "not-object",     "wrong-version",
    "unknown-type", "missing-field",  "unknown-field", "wrong-field",    "no-such-room",
    "room-locked",  "room-full",      "wrong-secret",  "wrong-token",    "not-teacher",
    "not-seated",   "seated-already", "removed",       "not-your-round", "wrong-action",
    "not-now"};
std::string_view RefusalName(Refusal refusal);

// The WebSocket close code the server closes the connection with after sending the
// error message, or 0 where the connection stays open:
//   1009 too large; 1007 not JSON or not UTF-8; 1008 every other refusal of the reader;
//   4004 no such room, 4005 locked, 4006 full, 4001 wrong secret or token,
//   4003 not teacher, not seated or seated already, 4010 removed;
//   0 for not-your-round, wrong-action and not-now (a page's slip, not an attack).
int RefusalCloseCode(Refusal refusal);

// The error message for a refusal: {"v":1,"type":"error","problem":"wrong-field",
// "detail":"\"round\" is not a whole number from 1 to 9007199254740991"}; the detail is
// English for the log and for developers, the page words the problem itself. A client's
// text is never repeated in the detail.
std::string RefusalText(Refusal refusal, std::string_view detail = {});

struct MessageReading {
    std::optional<ClientMessage> message;  // set when read
    Refusal refusal = Refusal::kNotJson;   // when not
    std::string detail;                    // when not: one English line, no client text in it
};

// The one reader of clients' messages. Never throws; reads any bytes.
MessageReading ReadClientMessage(std::string_view text);

}  // namespace zavav
