#include "game/codes.h"

#include <algorithm>
#include <array>

namespace zavav {

namespace {

constexpr std::string_view kConfusable = "0O1IL";
constexpr char kHexDigits[] = "0123456789abcdef";

// Syllables read alike by a Japanese and an English reader.
constexpr std::array<std::string_view, 40> kSyllables = {
    "ka", "ki", "ku", "ke", "ko", "sa", "su", "se", "so", "ta", "te", "to", "na", "ni",
    "nu", "ne", "no", "ha", "hi", "he", "ho", "ma", "mi", "mu", "me", "mo", "ya", "yu",
    "yo", "ra", "ri", "ru", "re", "ro", "wa", "da", "de", "do", "ba", "bo"};
constexpr int kNicknameSyllables = 3;

}  // namespace

std::string MakeRoomCode(RandomSource& random) {
    std::string code;
    for (size_t i = 0; i < kRoomCodeLength; ++i) {
        code += kRoomCodeAlphabet[UniformBelow(random, kRoomCodeAlphabet.size())];
    }
    return code;
}

CodeReading ReadRoomCode(std::string_view text) {
    std::string code;
    std::optional<CodeProblem> problem;
    for (const char c : text) {
        const char upper = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        if (kConfusable.find(upper) != std::string_view::npos) {
            problem = CodeProblem::kConfusable;
        } else if (kRoomCodeAlphabet.find(upper) == std::string_view::npos) {
            if (!problem) {
                problem = CodeProblem::kOther;
            }
        }
        code += upper;
    }
    // A confusable letter is the likelier slip, and says more: it comes first.
    if (problem == CodeProblem::kConfusable) {
        return {{}, problem};
    }
    if (code.size() != kRoomCodeLength) {
        return {{}, CodeProblem::kLength};
    }
    if (problem) {
        return {{}, problem};
    }
    return {code, std::nullopt};
}

std::string MakeSecret(RandomSource& random) {
    std::string secret;
    for (int half = 0; half < 2; ++half) {
        uint64_t bits = random.Next();
        for (int i = 0; i < 16; ++i) {
            secret += kHexDigits[bits & 15];
            bits >>= 4;
        }
    }
    return secret;
}

bool IsSecretText(std::string_view text) {
    return text.size() == kSecretLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool ConstantTimeEqual(std::string_view a, std::string_view b) {
    // Every byte of the longer text is read, whatever differs first.
    const size_t n = std::max(a.size(), b.size());
    unsigned difference = a.size() == b.size() ? 0 : 1;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        difference |= x ^ y;
    }
    return difference == 0;
}

std::string MakeNickname(RandomSource& random, std::span<const std::string> taken) {
    for (;;) {
        std::string name;
        for (int i = 0; i < kNicknameSyllables; ++i) {
            name += kSyllables[UniformBelow(random, kSyllables.size())];
        }
        name[0] = char(name[0] - 'a' + 'A');
        name += ' ';
        name += std::to_string(10 + UniformBelow(random, 90));
        if (std::find(taken.begin(), taken.end(), name) == taken.end()) {
            return name;
        }
    }
}

}  // namespace zavav
