#include "game/json_fields.h"

#include <set>

#include "game/codes.h"
#include "game/records.h"
#include "game/rules.h"

namespace zavav {

GameJson ParseObject(std::string_view text, int maxDepth) {
    bool tooDeep = false;
    bool twice = false;
    std::set<std::string> keys;
    const GameJson j = GameJson::parse(
        text,
        [&](int depth, GameJson::parse_event_t event, GameJson& parsed) {
            if (event == GameJson::parse_event_t::object_start ||
                event == GameJson::parse_event_t::array_start) {
                if (depth + 1 > maxDepth) {
                    tooDeep = true;
                    return false;
                }
            } else if (event == GameJson::parse_event_t::key && depth == 1) {
                twice |= !keys.insert(parsed.get<std::string>()).second;
            }
            return true;
        },
        false);
    if (tooDeep) {
        throw JsonProblem{Refusal::kTooDeep,
                          "nested more than " + std::to_string(maxDepth) + " deep"};
    }
    if (j.is_discarded()) {
        throw JsonProblem{Refusal::kNotJson, "not JSON in UTF-8"};
    }
    if (!j.is_object()) {
        throw JsonProblem{Refusal::kNotObject, "not a JSON object"};
    }
    if (twice) {
        throw JsonProblem{Refusal::kUnknownField, "a field given twice"};
    }
    return j;
}

const GameJson& JsonFields::Take(const char* key) {
    const auto it = m_object.find(key);
    if (it == m_object.end()) {
        throw JsonProblem{Refusal::kMissingField, std::string("no \"") + key + "\""};
    }
    ++m_taken;
    return *it;
}

uint64_t JsonFields::Whole(const char* key, uint64_t min, uint64_t max) {
    const GameJson& value = Take(key);
    if (!value.is_number_unsigned() || value.get<uint64_t>() < min || value.get<uint64_t>() > max) {
        throw JsonProblem{Refusal::kWrongField,
                          std::string("\"") + key + "\" is not a whole number from " +
                              std::to_string(min) + " to " + std::to_string(max)};
    }
    return value.get<uint64_t>();
}

bool JsonFields::Boolean(const char* key) {
    const GameJson& value = Take(key);
    if (!value.is_boolean()) {
        throw JsonProblem{Refusal::kWrongField,
                          std::string("\"") + key + "\" is not true or false"};
    }
    return value.get<bool>();
}

std::string JsonFields::Text(const char* key, size_t least, size_t most) {
    const GameJson& value = Take(key);
    if (!value.is_string() || value.get_ref<const std::string&>().size() < least ||
        value.get_ref<const std::string&>().size() > most) {
        throw JsonProblem{Refusal::kWrongField, std::string("\"") + key + "\" is not a string of " +
                                                    std::to_string(least) + " to " +
                                                    std::to_string(most) + " bytes"};
    }
    return value.get<std::string>();
}

std::string JsonFields::Secret(const char* key) {
    const GameJson& value = Take(key);
    if (!value.is_string() || !IsSecretText(value.get_ref<const std::string&>())) {
        throw JsonProblem{Refusal::kWrongField, std::string("\"") + key + "\" is not " +
                                                    std::to_string(kSecretLength) +
                                                    " lowercase hexadecimal digits"};
    }
    return value.get<std::string>();
}

void JsonFields::NothingElse() const {
    if (m_taken != m_object.size()) {
        throw JsonProblem{Refusal::kUnknownField, "a field this type does not have"};
    }
}

std::string JsonText(const GameJson& j) {
    return j.dump(-1, ' ', false, GameJson::error_handler_t::replace);
}

GameJson FinishedRoundJson(const FinishedRound& r) {
    return {{"round", r.round},   {"game", r.game},
            {"gameKind", GameKindName(r.gameKind)},
            {"pair", r.pair},     {"kind", kRoundKindNames[static_cast<size_t>(r.kind)]},
            {"first", r.first},   {"second", r.second},
            {"x", r.x},           {"y", r.y},
            {"a", r.a},           {"b", r.b},
            {"win", r.win}};
}

}  // namespace zavav
