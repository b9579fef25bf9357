/*
 * Reads clients' messages and words the refusals sent back. ReadClientMessage calls Read, which
 * checks size, shape, version and type in that order, then has ReadFields read the type's own
 * fields. A failed check throws a JsonProblem, which ReadClientMessage turns into a refusal and a
 * detail. RefusalText and RefusalCloseCode turn a refusal into the error message and the code for
 * closing the connection.
 */
#include "game/protocol.h"

#include "game/json_fields.h"

namespace zavav {

namespace {

// A room code as typed is at most a little longer than a code; ReadRoomCode judges it.
constexpr size_t kMostRoomText = 32;

// The upper bounds given to Whole are what let the casts to int and uint32_t keep the value; raise
// one only with an eye on the type it is cast to.
ClientMessage ReadFields(std::string_view type, JsonFields& f) {
    if (type == "join") {
        return JoinMessage{f.Text("room", 0, kMostRoomText)};
    }
    if (type == "resume") {
        ResumeMessage m;
        m.room = f.Text("room", 0, kMostRoomText);
        m.secret = f.Secret("secret");
        return m;
    }
    if (type == "answer") {
        AnswerMessage m;
        m.round = f.Whole("round", 1, kMaxRoundId);
        m.answer = static_cast<int>(f.Whole("answer", 0, 1));
        return m;
    }
    if (type == "measure") {
        return MeasureMessage{f.Whole("round", 1, kMaxRoundId)};
    }
    if (type == "leave") {
        return LeaveMessage{};
    }
    if (type == "hello") {
        HelloMessage m;
        m.room = f.Text("room", 0, kMostRoomText);
        m.token = f.Secret("token");
        return m;
    }
    if (type == "start") {
        StartMessage m;
        // Name's result is cast straight to the enum, so kGameKindNames must list its names in the
        // order of the enumerators; PairMode below relies on the same.
        m.game = static_cast<GameKind>(f.Name("game", kGameKindNames));
        m.rounds = static_cast<uint32_t>(f.Whole("rounds", 0, kMaxGameRounds));
        return m;
    }
    if (type == "pause") {
        return PauseMessage{f.Boolean("paused")};
    }
    if (type == "end") {
        return EndMessage{};
    }
    if (type == "lock") {
        return LockMessage{f.Boolean("locked")};
    }
    if (type == "remove") {
        return RemoveMessage{static_cast<PlayerId>(f.Whole("player", 1, kMaxPlayerId))};
    }
    if (type == "mode") {
        ModeMessage m;
        m.pairs = static_cast<PairMode>(f.Name("pairs", kPairModeNames));
        m.signalling = f.Boolean("signalling");
        return m;
    }
    throw JsonProblem{Refusal::kUnknownType, "\"type\" is not a type of message"};
}

ClientMessage Read(std::string_view text) {
    // Comes before parsing, so an oversized text costs no parsing work.
    if (text.size() > kMaxMessageBytes) {
        throw JsonProblem{Refusal::kTooLarge,
                          "more than " + std::to_string(kMaxMessageBytes) + " bytes"};
    }
    const GameJson j = ParseObject(text, kMaxMessageDepth);
    const auto v = j.find("v");
    // The tests run left to right, so get is reached only for an unsigned number: a "v" of "1", -1
    // or 1.0 is refused, as is a missing one. The version is checked before the type, so a message
    // of another version is told so even if its type is unknown here.
    if (v == j.end() || !v->is_number_unsigned() || v->get<uint64_t>() != kProtocolVersion) {
        throw JsonProblem{
            Refusal::kWrongVersion,
            "\"v\" is not " + std::to_string(kProtocolVersion) + ", the protocol's version"};
    }
    const auto type = j.find("type");
    if (type == j.end() || !type->is_string()) {
        throw JsonProblem{Refusal::kUnknownType, "no \"type\" string"};
    }
    JsonFields fields(j, 2);
    ClientMessage message = ReadFields(type->get_ref<const std::string&>(), fields);
    // Has to follow ReadFields, since only then is it settled which fields the type uses.
    fields.NothingElse();
    return message;
}

}  // namespace

// Hello is absent although a teacher sends it: it brings the token, so it cannot itself require
// one. A new command added to the variant is not a teacher's command until it is listed here.
bool IsTeacherCommand(const ClientMessage& message) {
    return std::holds_alternative<StartMessage>(message) ||
           std::holds_alternative<PauseMessage>(message) ||
           std::holds_alternative<EndMessage>(message) ||
           std::holds_alternative<LockMessage>(message) ||
           std::holds_alternative<RemoveMessage>(message) ||
           std::holds_alternative<ModeMessage>(message);
}

// The enumerator's value is the index: kWrongField is 8 and gives "wrong-field", so both lists
// must change together.
std::string_view RefusalName(Refusal refusal) {
    return kRefusalNames[static_cast<int>(refusal)];
}

int RefusalCloseCode(Refusal refusal) {
    switch (refusal) {
        case Refusal::kTooLarge:
            return 1009;
        case Refusal::kNotJson:
            return 1007;
        case Refusal::kTooDeep:
        case Refusal::kNotObject:
        case Refusal::kWrongVersion:
        case Refusal::kUnknownType:
        case Refusal::kMissingField:
        case Refusal::kUnknownField:
        case Refusal::kWrongField:
            return 1008;
        case Refusal::kNoSuchRoom:
            return 4004;
        case Refusal::kRoomLocked:
            return 4005;
        case Refusal::kRoomFull:
            return 4006;
        case Refusal::kWrongSecret:
        case Refusal::kWrongToken:
            return 4001;
        case Refusal::kNotTeacher:
        case Refusal::kNotSeated:
        case Refusal::kSeatedAlready:
            return 4003;
        case Refusal::kRemoved:
            return 4010;
        case Refusal::kNotYourRound:
        case Refusal::kWrongAction:
        case Refusal::kNotNow:
            return 0;
    }
    // Reached only by a value that is no enumerator; the switch has no default, which lets a
    // compiler warn about an enumerator without a case.
    return 1008;
}

std::string RefusalText(Refusal refusal, std::string_view detail) {
    GameJson j;
    j["v"] = kProtocolVersion;
    j["type"] = "error";
    j["problem"] = RefusalName(refusal);
    j["detail"] = detail;
    return JsonText(j);
}

MessageReading ReadClientMessage(std::string_view text) {
    MessageReading reading;
    try {
        reading.message = Read(text);
    } catch (const JsonProblem& problem) {
        reading.refusal = problem.refusal;
        reading.detail = problem.detail;
    } catch (const std::exception&) {
        // The library's own refusals (none expected once parsed without exceptions).
        reading.refusal = Refusal::kNotJson;
        reading.detail = "not JSON in UTF-8";
    }
    return reading;
}

}  // namespace zavav
