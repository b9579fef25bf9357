#include "language/ui_language.h"

#include <cstdlib>
#include <string>

namespace zavav {

namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The language part of a locale name ("en" of "en_US.UTF-8"), or empty when the
// name has none of two or three letters, as "C", "POSIX" or "english".
std::string LanguagePart(std::string_view name) {
    size_t end = 0;
    while (end < name.size() && IsLetter(name[end])) {
        ++end;
    }
    if (end < 2 || end > 3) {
        return {};
    }
    if (end < name.size() && std::string_view("_-.@").find(name[end]) == std::string_view::npos) {
        return {};
    }
    std::string language;
    for (size_t i = 0; i < end; ++i) {
        language += Lower(name[i]);
    }
    return language;
}

}  // namespace

std::optional<UiLanguage> ParseUiLanguage(std::string_view code) {
    if (code == "ja") {
        return UiLanguage::kJapanese;
    }
    if (code == "en") {
        return UiLanguage::kEnglish;
    }
    return std::nullopt;
}

const char* UiLanguageCode(UiLanguage language) {
    return language == UiLanguage::kEnglish ? "en" : "ja";
}

UiLanguage LanguageOfLocaleName(std::string_view name) {
    const std::string language = LanguagePart(name);
    return language == "en" || language == "eng" ? UiLanguage::kEnglish : UiLanguage::kJapanese;
}

UiLanguage UiLanguageFromEnvironment(GetEnv getEnv) {
    if (getEnv == nullptr) {
        getEnv = [](const char* name) -> const char* { return std::getenv(name); };
    }
    auto value = [getEnv](const char* name) {
        const char* text = getEnv(name);
        return std::string_view(text != nullptr ? text : "");
    };
    // LANGUAGE is a list of preferences; entries that name no language are passed over.
    std::string_view list = value("LANGUAGE");
    while (!list.empty()) {
        const size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        if (!LanguagePart(entry).empty()) {
            return LanguageOfLocaleName(entry);
        }
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!value(name).empty()) {
            return LanguageOfLocaleName(value(name));
        }
    }
    return UiLanguage::kJapanese;
}

}  // namespace zavav
