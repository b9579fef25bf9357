#pragma once

#include <optional>
#include <string_view>

namespace zavav {

// Japanese is the program's own language and its default; English is the one
// translation.
enum class UiLanguage { kJapanese, kEnglish };

// The value of a --lang option: "ja" or "en"; nothing for anything else.
std::optional<UiLanguage> ParseUiLanguage(std::string_view code);
const char* UiLanguageCode(UiLanguage language);

// The language for the user's first interface language, given as a locale name
// ("en_US.UTF-8", "en-GB", "ja", "C"): English only when that name is English.
UiLanguage LanguageOfLocaleName(std::string_view name);

// The same choice without a toolkit, from the environment as the desktop program
// reads it: the first usable entry of LANGUAGE, else LC_ALL, LC_MESSAGES or LANG,
// whichever is set first. For tools that must not need a display library.
using GetEnv = const char* (*)(const char* name);
UiLanguage UiLanguageFromEnvironment(GetEnv getEnv = nullptr);

}  // namespace zavav
