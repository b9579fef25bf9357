#include "language/mnemonic.h"

namespace zavav {

namespace {

// The bytes of the UTF-8 character that starts with `lead`; 1 for a stray byte.
size_t CharacterLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    return byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
}

// The length of "(&X)" at `at`, or 0 where there is none.
size_t BracketedMnemonic(std::string_view text, size_t at) {
    if (text.substr(at, 2) != "(&" || at + 2 >= text.size()) {
        return 0;
    }
    const size_t close = at + 2 + CharacterLength(text[at + 2]);
    return close < text.size() && text[close] == ')' ? close + 1 - at : 0;
}

}  // namespace

std::string WithoutMnemonic(std::string_view text) {
    // First every "(&X)" with its blanks, then every '&' that is left, as the page's
    // copy of this rule does.
    std::string bracketsGone;
    bracketsGone.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (const size_t length = BracketedMnemonic(text, i); length > 0) {
            while (!bracketsGone.empty() && bracketsGone.back() == ' ') {
                bracketsGone.pop_back();
            }
            i += length;
        } else {
            bracketsGone.push_back(text[i++]);
        }
    }
    std::string plain;
    plain.reserve(bracketsGone.size());
    for (size_t i = 0; i < bracketsGone.size(); ++i) {
        if (bracketsGone[i] == '&') {
            ++i;  // "&&" is one '&', which marks nothing
        }
        if (i < bracketsGone.size()) {
            plain.push_back(bracketsGone[i]);
        }
    }
    return plain;
}

}  // namespace zavav
