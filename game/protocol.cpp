#include "game/protocol.h"

namespace zavav {

bool IsTeacherCommand(const ClientMessage& message) {
    return std::holds_alternative<StartMessage>(message) ||
           std::holds_alternative<PauseMessage>(message) ||
           std::holds_alternative<EndMessage>(message) ||
           std::holds_alternative<LockMessage>(message) ||
           std::holds_alternative<RemoveMessage>(message) ||
           std::holds_alternative<ModeMessage>(message);
}

std::string_view RefusalName(Refusal refusal) {
    return kRefusalNames[static_cast<int>(refusal)];
}

int RefusalCloseCode(Refusal) {
    return 0;
}

std::string RefusalText(Refusal, std::string_view) {
    return {};
}

MessageReading ReadClientMessage(std::string_view) {
    return {};
}

}  // namespace zavav
