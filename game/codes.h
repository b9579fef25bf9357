#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/random_source.h"

namespace zavav {

// A room's code: 6 symbols from 31 that cannot be taken for one another (no 0, O, 1, I
// or L), about 29.7 bits, drawn from the handed-in source.
inline constexpr std::string_view kRoomCodeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr size_t kRoomCodeLength = 6;
std::string MakeRoomCode(RandomSource& random);

// Why a typed code is refused; each has its line in the page's words (game/game_words.h).
enum class CodeProblem {
    kLength,      // not 6 symbols
    kConfusable,  // a 0, O, 1, I or L
    kOther,       // any other symbol
};

// A code as typed or scanned, letters in either case: the code in capitals, or the
// problem. Blanks are not removed: the page trims what people type before it asks.
struct CodeReading {
    std::string code;  // empty when refused
    std::optional<CodeProblem> problem;
};
CodeReading ReadRoomCode(std::string_view text);

// A secret (a player's resume secret, a room's teacher token): 128 bits from the
// source as 32 lowercase hexadecimal digits.
inline constexpr size_t kSecretLength = 32;
std::string MakeSecret(RandomSource& random);
bool IsSecretText(std::string_view text);

// Secrets are kept only as hashes. The server hands in the hash (SHA-256 from its
// toolkit, as hexadecimal); the tests any function of the text alone. The core never
// keeps a secret itself: it hands a new one out once and stores its hash.
using SecretHash = std::function<std::string(std::string_view secret)>;

// Equal texts, in a time that depends on their lengths only.
bool ConstantTimeEqual(std::string_view a, std::string_view b);

// A player's generated name: three syllables a Japanese or English reader can say,
// with a capital, and two digits ("Kanomi 27"); never one of `taken`. No typed names
// and nothing about the person.
std::string MakeNickname(RandomSource& random, std::span<const std::string> taken);

}  // namespace zavav
