#include "web/page_address.h"

#include "numbers/read_number.h"

namespace zavav {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// '+' to a blank, then "%XX" to its byte; a '%' without two hex digits stays.
std::string PercentDecoded(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            bytes.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            bytes.push_back(c == '+' ? ' ' : c);
        }
    }
    return bytes;
}

// The bytes as the browser's UTF-8 decoder reads them: well-formed sequences as
// they are, and U+FFFD for each maximal run of bytes that cannot start or continue
// one (so a value is always text that JavaScript can show).
std::string ValidUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int needed = 0;
        unsigned char lower = 0x80;
        unsigned char upper = 0xBF;
        if (lead < 0x80) {
            text.push_back(bytes[i++]);
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            needed = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            needed = 2;
            lower = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
            upper = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            needed = 3;
            lower = lead == 0xF0 ? 0x90 : 0x80;
            upper = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
        } else {
            text += kReplacement;
            ++i;
            continue;
        }
        size_t end = i + 1;
        for (int seen = 0; seen < needed; ++seen, ++end) {
            if (end == bytes.size()) {
                break;
            }
            const auto next = static_cast<unsigned char>(bytes[end]);
            if (next < lower || next > upper) {
                break;
            }
            lower = 0x80;
            upper = 0xBF;
        }
        if (end - i == static_cast<size_t>(needed) + 1) {
            text.append(bytes.substr(i, end - i));
        } else {
            text += kReplacement;  // the byte that broke the sequence is read afresh
        }
        i = end;
    }
    return text;
}

std::string Decoded(std::string_view text) {
    return ValidUtf8(PercentDecoded(text));
}

}  // namespace

PageAddress ReadPageAddress(std::string_view fragment) {
    if (!fragment.empty() && fragment.front() == '?') {
        fragment.remove_prefix(1);
    }
    PageAddress address;
    bool seenSeed = false;
    bool seenModel = false;
    bool seenSets = false;
    while (!fragment.empty()) {
        const size_t amp = fragment.find('&');
        const std::string_view part = fragment.substr(0, amp);
        fragment.remove_prefix(amp == std::string_view::npos ? fragment.size() : amp + 1);
        if (part.empty()) {
            continue;
        }
        const size_t equals = part.find('=');
        const std::string key = Decoded(part.substr(0, equals));
        const std::string value =
            equals == std::string_view::npos ? std::string() : Decoded(part.substr(equals + 1));
        bool read = false;
        if (key == "seed") {
            uint64_t seed = 0;
            read = !seenSeed && ReadWholeNumber(value, 0, UINT32_MAX, seed).empty();
            if (read) {
                address.seed = static_cast<uint32_t>(seed);
            }
            seenSeed = true;
        } else if (key == "model") {
            address.model = seenModel ? address.model : ModelFromName(value);
            read = !seenModel && address.model.has_value();
            seenModel = true;
        } else if (key == "sets") {
            address.sets = seenSets ? address.sets : SetsFromName(value);
            read = !seenSets && address.sets.has_value();
            seenSets = true;
        } else {
            continue;
        }
        if (!read) {
            address.unreadable.push_back(key + '=' + value);
        }
    }
    return address;
}

std::string PageAddressFragment(uint32_t seed, RunChoices choices) {
    std::string fragment = "seed=" + std::to_string(seed);
    fragment.append("&model=").append(ModelName(choices.model));
    fragment.append("&sets=").append(SetsName(choices.sets));
    return fragment;
}

}  // namespace zavav
