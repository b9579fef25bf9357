/*
 * Reads the test-only settings from their text form: a comma-separated list that overwrites
 * durations by name, and a switch that is on for exactly "1". A missing setting changes nothing.
 */
#include "server/limits.h"

#include <charconv>
#include <string_view>
#include <utility>

namespace zavav {

// Items take effect as they are read, so a refusal leaves the earlier ones applied, and a name
// given twice keeps its last value.
std::string ApplyTestDurations(const char* setting, ServerDurations& durations) {
    if (setting == nullptr || *setting == '\0') {
        return "";
    }
    // Pairs each name with a pointer to its member; a new duration can be set by name only once it
    // has a row here.
    const std::pair<std::string_view, Milliseconds ServerDurations::*> names[] = {
        {"handshake", &ServerDurations::handshake},
        {"request-head", &ServerDurations::requestHead},
        {"ping", &ServerDurations::ping},
        {"silence", &ServerDurations::silence},
        {"join-window", &ServerDurations::joinWindow},
        {"join-delay-step", &ServerDurations::joinDelayStep},
        {"join-delay-max", &ServerDurations::joinDelayMax},
        {"room-idle", &ServerDurations::roomIdle},
        {"away", &ServerDurations::away},
    };
    std::string_view rest = setting;
    // "silence=400,ping=100" is cut at index 11 and the second pass takes the rest. A trailing
    // comma leaves an empty item, which is refused for having no equals sign.
    for (bool more = true; more;) {
        const size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        more = comma != std::string_view::npos;
        rest = more ? rest.substr(comma + 1) : std::string_view{};
        const size_t equals = item.find('=');
        if (equals == std::string_view::npos) {
            return "ZAVAV_SERVER_TEST_DURATIONS: '" + std::string(item) + "' is not NAME=MS";
        }
        const std::string_view name = item.substr(0, equals);
        const std::string_view value = item.substr(equals + 1);
        long long ms = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), ms);
        // The end check refuses trailing text such as "400ms", and a number too large for the type
        // comes back as an error. The upper bound is 24 hours.
        if (error != std::errc{} || end != value.data() + value.size() || ms < 1 || ms > 86400000) {
            return "ZAVAV_SERVER_TEST_DURATIONS: '" + std::string(value) +
                   "' is not a number of milliseconds from 1 to 86400000";
        }
        bool known = false;
        for (const auto& [known_name, member] : names) {
            if (known_name == name) {
                durations.*member = Milliseconds(ms);
                known = true;
            }
        }
        if (!known) {
            return "ZAVAV_SERVER_TEST_DURATIONS: no duration is called '" + std::string(name) + "'";
        }
    }
    return "";
}

bool TestUnlimited(const char* setting) {
    return setting != nullptr && std::string_view(setting) == "1";
}

}  // namespace zavav
