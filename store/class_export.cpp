#include "store/class_export.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <vector>

#include "game/codes.h"
#include "game/json_fields.h"
#include "game/records.h"
#include "game/room.h"

namespace zavav {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kExportFormat = "zavav-class 1";

// Reading rebuilds without drawing anything or seeing a secret.
class NoRandom : public RandomSource {
  public:
    uint64_t Next() override { return 0; }
};

Room RebuildStored(const ClassStore& store, const std::string& code) {
    const CodeReading reading = ReadRoomCode(code);
    if (reading.problem || !store.FindRoom(reading.code)) {
        throw StoreError{"no room " + reading.code + " is stored"};
    }
    std::vector<Record> records;
    for (const std::string& text : store.RecordTexts(reading.code)) {
        std::string why;
        std::optional<Record> record = ReadRecordText(text, why);
        if (!record) {
            throw StoreError{"room " + reading.code + ": a damaged record: " + why};
        }
        records.push_back(std::move(*record));
    }
    static NoRandom random;
    std::string why;
    std::optional<Room> room = Room::Rebuild(
        records, random, [](std::string_view) { return std::string(); }, why);
    if (!room) {
        throw StoreError{"room " + reading.code + ": its records do not make a room: " + why};
    }
    return std::move(*room);
}

std::string Nickname(const RoomState& state, PlayerId id) {
    for (const PlayerState& player : state.players) {
        if (player.id == id) {
            return player.nickname;
        }
    }
    return "";
}

}  // namespace

void WriteClassCsv(const ClassStore& store, const std::string& code, std::ostream& out) {
    const Room room = RebuildStored(store, code);
    out << "room,game,gameKind,round,pair,kind,first,second,firstNickname,secondNickname,x,y,a,b,"
           "win\n";
    for (const FinishedRound& r : room.Rounds()) {
        out << room.Code() << ',' << r.game << ',' << GameKindName(r.gameKind) << ',' << r.round
            << ',' << r.pair << ',' << kRoundKindNames[static_cast<size_t>(r.kind)] << ','
            << r.first << ',' << r.second << ',' << Nickname(room.State(), r.first) << ','
            << Nickname(room.State(), r.second) << ',' << r.x << ',' << r.y << ',' << r.a << ','
            << r.b << ',' << (r.win ? 1 : 0) << '\n';
    }
}

void WriteClassJson(const ClassStore& store, const std::string& code, std::ostream& out) {
    const Room room = RebuildStored(store, code);
    Json players = Json::array();
    for (const PlayerState& player : room.State().players) {
        players.push_back({{"player", player.id}, {"nickname", player.nickname}});
    }
    Json rounds = Json::array();
    for (const FinishedRound& r : room.Rounds()) {
        rounds.push_back(FinishedRoundJson(r));
    }
    const Json file = {
        {"format", kExportFormat}, {"room", room.Code()}, {"players", players}, {"rounds", rounds}};
    out << file.dump(1) << '\n';
}

}  // namespace zavav
