// The message filler and the one rule for text a message repeats, on messages of any
// length with anything in them: in either language the refusal comes back in one
// pass with nothing a terminal would act on, English as it was but escaped; and
// text from outside is cut after 200 code points of its escaped form, which it
// begins, and never split inside a character or an escape.
//
// Input: one byte choosing the interface language (bit 0), then the English message.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "language/refusal_words.h"
#include "language/user_text.h"

namespace zavav {
namespace {

[[noreturn]] void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(std::min<size_t>(detail.size(), 400)),
                 detail.data());
    std::abort();
}

// Code points of well-formed UTF-8, or npos when it is not.
size_t CodePoints(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80   ? 1
                              : lead < 0xC2 ? 0
                              : lead < 0xE0 ? 2
                              : lead < 0xF0 ? 3
                              : lead < 0xF5 ? 4
                                            : 0;
        if (length == 0 || i + length > text.size()) {
            return std::string_view::npos;
        }
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return std::string_view::npos;
            }
        }
        i += length;
    }
    return count;
}

}  // namespace
}  // namespace zavav

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zavav;
    if (size == 0) {
        return 0;
    }
    const UiLanguage language = (data[0] & 1) != 0 ? UiLanguage::kEnglish : UiLanguage::kJapanese;
    const std::string_view english(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::string escaped = EscapedText(english);
    if (EscapedText(escaped) != escaped) {
        Fail("escaped text changes when escaped again", escaped);
    }
    if (CodePoints(escaped) == std::string_view::npos) {
        Fail("escaped text is not UTF-8", escaped);
    }

    const std::string shown = ShownUserText(english);
    const size_t shownLength = CodePoints(shown);
    if (shown == escaped) {
        if (shownLength > kMostShownCodePoints) {
            Fail("a long text is not cut", shown);
        }
    } else {
        const std::string_view ellipsis = "…";
        const std::string_view kept = std::string_view(shown).substr(
            0, shown.size() >= ellipsis.size() ? shown.size() - ellipsis.size() : 0);
        if (!std::string_view(shown).ends_with(ellipsis) || !escaped.starts_with(kept) ||
            shownLength > kMostShownCodePoints + 1 || CodePoints(escaped) <= kMostShownCodePoints) {
            Fail("a cut text is not the start of the escaped one and \"…\"", shown);
        }
        // Cut only where the next piece (an escape is at most 6) would not fit.
        if (CodePoints(kept) + 6 <= kMostShownCodePoints) {
            Fail("a text is cut before it has to be", shown);
        }
    }

    const std::string message = ErrorIn(english, language);
    if (EscapedText(message) != message) {
        Fail("a refusal keeps what a terminal acts on", message);
    }
    if (language == UiLanguage::kEnglish && message != escaped) {
        Fail("an English refusal is changed beyond its escapes", message);
    }
    if (message.size() > 8 * escaped.size() + 1024) {
        Fail("a refusal grows without bound", message);
    }
    return 0;
}
