/*
 * Converts records to lines of JSON and back. RecordText takes the type's name from kRecordTypes
 * by the variant's index and the fields from the matching Write; ReadRecordText finds the name in
 * the same table and passes its position to ReadFields. The order of the variant, the table and
 * the case numbers must therefore agree. Each Write and its case in ReadFields must also use the
 * same keys and words, or stored records can no longer be read.
 */
#include "game/records.h"

#include "game/json_fields.h"

namespace zavav {

namespace {

using Json = GameJson;

// Records nest nothing: a little room, no more.
constexpr int kMaxRecordDepth = 2;
// Hashes of any reasonable function as hexadecimal; nicknames as MakeNickname makes them.
constexpr size_t kMostRecordText = 128;

// Expects an enumerator whose value is a position in the table: PairMode::kHalf is 2 and gives
// "half".
template <size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, auto value) {
    return names[static_cast<size_t>(value)];
}

// The doubled braces matter here and below: a list of two-element lists that each begin with a
// string becomes an object, while {"round", 5} alone would become an array.
Json Write(const RoomCreatedRecord& r) {
    return {{"code", r.code}, {"tokenHash", r.tokenHash}};
}
Json Write(const PlayerJoinedRecord& r) {
    return {{"player", r.player}, {"nickname", r.nickname}, {"secretHash", r.secretHash}};
}
Json Write(const PlayerLeftRecord& r) {
    return {{"player", r.player}, {"removed", r.removed}};
}
Json Write(const LockRecord& r) {
    return {{"locked", r.locked}};
}
Json Write(const ModeRecord& r) {
    return {{"pairs", NameOf(kPairModeNames, r.pairs)}, {"signalling", r.signalling}};
}
Json Write(const PairFormedRecord& r) {
    return {{"pair", r.pair},
            {"first", r.first},
            {"second", r.second},
            {"kind", NameOf(kPairKindNames, r.kind)}};
}
Json Write(const PairKindRecord& r) {
    return {{"pair", r.pair}, {"kind", NameOf(kPairKindNames, r.kind)}};
}
Json Write(const PairEndedRecord& r) {
    return {{"pair", r.pair}};
}
Json Write(const GameStartedRecord& r) {
    return {{"game", r.game}, {"kind", NameOf(kGameKindNames, r.kind)}, {"rounds", r.rounds}};
}
Json Write(const PauseRecord& r) {
    return {{"paused", r.paused}};
}
Json Write(const GameEndedRecord& r) {
    return {{"game", r.game}};
}
Json Write(const RoundStartedRecord& r) {
    return {{"round", r.round}, {"game", r.game},
            {"pair", r.pair},   {"kind", NameOf(kRoundKindNames, r.kind)},
            {"x", r.x},         {"y", r.y}};
}
Json Write(const AnswerRecord& r) {
    return {{"round", r.round}, {"player", r.player}, {"answer", r.answer}};
}
Json Write(const RoundFinishedRecord& r) {
    return {{"round", r.round}, {"win", r.win}};
}
Json Write(const RoundVoidRecord& r) {
    return {{"round", r.round}};
}

// Player, pair and game ids share this one range. Zero is refused, so the structs' default of 0
// never passes for a stored id. The limit also keeps the cast to 32 bits exact.
uint32_t Id(JsonFields& f, const char* key) {
    return static_cast<uint32_t>(f.Whole(key, 1, kMaxPlayerId));
}

// The case number is the position in kRecordTypes: 5 is "pair", 12 is "answer". The default stands
// for 14, "void", the last one. A type added after it would be read as a void round until it has a
// case of its own, and one inserted earlier shifts the numbers of those that follow.
Record ReadFields(size_t type, JsonFields& f) {
    switch (type) {
        case 0: {
            RoomCreatedRecord r;
            r.code = f.Text("code", 1, kMostRecordText);
            r.tokenHash = f.Text("tokenHash", 1, kMostRecordText);
            return r;
        }
        case 1: {
            PlayerJoinedRecord r;
            r.player = Id(f, "player");
            r.nickname = f.Text("nickname", 1, kMostRecordText);
            r.secretHash = f.Text("secretHash", 1, kMostRecordText);
            return r;
        }
        case 2: {
            PlayerLeftRecord r;
            r.player = Id(f, "player");
            r.removed = f.Boolean("removed");
            return r;
        }
        case 3:
            return LockRecord{f.Boolean("locked")};
        case 4: {
            ModeRecord r;
            r.pairs = static_cast<PairMode>(f.Name("pairs", kPairModeNames));
            r.signalling = f.Boolean("signalling");
            return r;
        }
        case 5: {
            PairFormedRecord r;
            r.pair = Id(f, "pair");
            r.first = Id(f, "first");
            r.second = Id(f, "second");
            r.kind = static_cast<PairKind>(f.Name("kind", kPairKindNames));
            return r;
        }
        case 6: {
            PairKindRecord r;
            r.pair = Id(f, "pair");
            r.kind = static_cast<PairKind>(f.Name("kind", kPairKindNames));
            return r;
        }
        case 7:
            return PairEndedRecord{Id(f, "pair")};
        case 8: {
            GameStartedRecord r;
            r.game = Id(f, "game");
            r.kind = static_cast<GameKind>(f.Name("kind", kGameKindNames));
            r.rounds = static_cast<uint32_t>(f.Whole("rounds", 0, kMaxGameRounds));
            return r;
        }
        case 9:
            return PauseRecord{f.Boolean("paused")};
        case 10:
            return GameEndedRecord{Id(f, "game")};
        case 11: {
            RoundStartedRecord r;
            r.round = f.Whole("round", 1, kMaxRoundId);
            r.game = Id(f, "game");
            r.pair = Id(f, "pair");
            r.kind = static_cast<RoundKind>(f.Name("kind", kRoundKindNames));
            // Both questions are checked against one general limit, since the record names its
            // game by id only and the kind of game is not known here.
            r.x = static_cast<int>(f.Whole("x", 0, kMaxQuestions - 1));
            r.y = static_cast<int>(f.Whole("y", 0, kMaxQuestions - 1));
            return r;
        }
        case 12: {
            AnswerRecord r;
            r.round = f.Whole("round", 1, kMaxRoundId);
            r.player = Id(f, "player");
            r.answer = static_cast<int>(f.Whole("answer", 0, 1));
            return r;
        }
        case 13: {
            RoundFinishedRecord r;
            r.round = f.Whole("round", 1, kMaxRoundId);
            r.win = f.Boolean("win");
            return r;
        }
        default:
            return RoundVoidRecord{f.Whole("round", 1, kMaxRoundId)};
    }
}

}  // namespace

std::string RecordText(const Record& record) {
    Json j;
    j["type"] = kRecordTypes[record.index()];
    const Json fields = std::visit([](const auto& r) { return Write(r); }, record);
    // The fields go into the same flat object as the type, so no record may have a field called
    // "type": it would overwrite the name set above.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        j[it.key()] = it.value();
    }
    return JsonText(j);
}

// On success why is left untouched, so it means something only when the result is empty.
std::optional<Record> ReadRecordText(std::string_view text, std::string& why) {
    try {
        const Json j = ParseObject(text, kMaxRecordDepth);
        const auto type = j.find("type");
        if (type == j.end() || !type->is_string()) {
            throw JsonProblem{Refusal::kUnknownType, "no \"type\""};
        }
        // The search returns from inside the loop at the matching name; running off the end means
        // that the type is unknown.
        for (size_t t = 0; t < kRecordTypes.size(); ++t) {
            if (kRecordTypes[t] == type->get_ref<const std::string&>()) {
                JsonFields fields(j, 1);
                Record record = ReadFields(t, fields);
                // Runs before the record is returned, so a field the type does not have makes the
                // whole line fail instead of being dropped silently.
                fields.NothingElse();
                return record;
            }
        }
        throw JsonProblem{Refusal::kUnknownType, "\"type\" is not a type of record"};
    } catch (const JsonProblem& e) {
        why = e.detail;
    } catch (const std::exception&) {
        why = "not a record";
    }
    return std::nullopt;
}

}  // namespace zavav
