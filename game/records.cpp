#include "game/records.h"

namespace zavav {

std::string RecordText(const Record&) {
    return {};
}

std::optional<Record> ReadRecordText(std::string_view, std::string& why) {
    why = "not yet";
    return std::nullopt;
}

}  // namespace zavav
