#include "game/room.h"

namespace zavav {

Room::Room(RandomSource& random, SecretHash hash) : m_random(&random), m_hash(std::move(hash)) {}

Room::Created Room::Create(RandomSource& random, SecretHash hash) {
    return {Room(random, std::move(hash)), {}, {}};
}

std::optional<Room> Room::Rebuild(std::span<const Record>, RandomSource&, SecretHash,
                                  std::string& why) {
    why = "not yet";
    return std::nullopt;
}

Effects Room::Handle(const Sender&, const ClientMessage&) {
    return {};
}
Effects Room::Away(PlayerId) {
    return {};
}
Effects Room::Leave(PlayerId) {
    return {};
}
bool Room::TokenMatches(std::string_view) const {
    return false;
}
const std::string& Room::Code() const {
    return m_state.code;
}
const RoomState& Room::State() const {
    return m_state;
}
const std::vector<FinishedRound>& Room::Rounds() const {
    return m_rounds;
}
const std::vector<Record>& Room::Records() const {
    return m_records;
}
std::vector<std::string> Room::DashboardTexts() const {
    return {};
}
std::string Room::Apply(const Record&) {
    return {};
}
void Room::Take(Effects&, Record) {}

}  // namespace zavav
