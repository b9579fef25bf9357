#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "game/protocol.h"

namespace zavav {

// Internal to game/: the one way its readers take JSON apart (the clients' messages,
// the stored records). They throw JsonProblem inside themselves and catch it.

using GameJson = nlohmann::ordered_json;

struct JsonProblem {
    Refusal refusal;
    std::string detail;  // English, never the text read
};

// An object of the text, nothing nested deeper than `maxDepth` built (the parser keeps
// its own stack, so no text can recurse it to death), and no key given twice (which
// two readers could take two ways). Throws JsonProblem: kNotJson, kTooDeep, kNotObject,
// kUnknownField.
struct FinishedRound;
// A finished round's fields, as the dashboard's messages and the room's export write them.
GameJson FinishedRoundJson(const FinishedRound& round);

GameJson ParseObject(std::string_view text, int maxDepth);

// The fields of one object, each taken once; NothingElse refuses what is left.
class JsonFields {
  public:
    // `known`: the fields already read by the caller ("v", "type").
    JsonFields(const GameJson& object, size_t known) : m_object(object), m_taken(known) {}

    const GameJson& Take(const char* key);
    uint64_t Whole(const char* key, uint64_t min, uint64_t max);
    bool Boolean(const char* key);
    // A string of `least` to `most` bytes.
    std::string Text(const char* key, size_t least, size_t most);
    std::string Secret(const char* key);
    // The index of the name the field holds among `names`.
    template <size_t N>
    int Name(const char* key, const std::array<std::string_view, N>& names) {
        const GameJson& value = Take(key);
        if (value.is_string()) {
            for (size_t i = 0; i < N; ++i) {
                if (names[i] == value.get_ref<const std::string&>()) {
                    return static_cast<int>(i);
                }
            }
        }
        std::string list;
        for (const std::string_view name : names) {
            list += list.empty() ? "\"" : ", \"";
            list += name;
            list += '"';
        }
        throw JsonProblem{Refusal::kWrongField,
                          std::string("\"") + key + "\" is not one of " + list};
    }
    void NothingElse() const;

  private:
    const GameJson& m_object;
    size_t m_taken;
};

// A JSON text as the game writes it: compact, UTF-8, never throwing.
std::string JsonText(const GameJson& j);

}  // namespace zavav
