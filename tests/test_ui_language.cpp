#include <gtest/gtest.h>

#include <string>

#include "language/ui_language.h"

namespace zavav {
namespace {

TEST(UiLanguage, LangOptionValues) {
    EXPECT_EQ(ParseUiLanguage("ja"), UiLanguage::kJapanese);
    EXPECT_EQ(ParseUiLanguage("en"), UiLanguage::kEnglish);
    for (const char* bad : {"", "EN", "english", "jp", "en_US", "ja "}) {
        EXPECT_EQ(ParseUiLanguage(bad), std::nullopt) << bad;
    }
}

struct EnvironmentCase {
    const char* environment;  // assignments, as `env` takes them
    UiLanguage expected;
};

const EnvironmentCase kEnvironments[] = {
    {"", UiLanguage::kJapanese},
    {"LANG=C", UiLanguage::kJapanese},
    {"LANG=C.UTF-8", UiLanguage::kJapanese},
    {"LANG=POSIX", UiLanguage::kJapanese},
    {"LANG=ja_JP.UTF-8", UiLanguage::kJapanese},
    {"LANG=de_DE.UTF-8", UiLanguage::kJapanese},
    {"LANG=en_US.UTF-8", UiLanguage::kEnglish},
    {"LANG=en_GB", UiLanguage::kEnglish},
    {"LANG=en", UiLanguage::kEnglish},
    {"LANG=EN_us", UiLanguage::kEnglish},
    {"LANG=en_US@euro", UiLanguage::kEnglish},
    {"LANG=english", UiLanguage::kJapanese},
    {"LANG=enx", UiLanguage::kJapanese},
    {"LANG=en_US.UTF-8 LC_MESSAGES=ja_JP.UTF-8", UiLanguage::kJapanese},
    {"LANG=ja_JP.UTF-8 LC_MESSAGES=en_US.UTF-8", UiLanguage::kEnglish},
    {"LANG=ja_JP.UTF-8 LC_ALL=en_GB.UTF-8", UiLanguage::kEnglish},
    {"LANG=en_US.UTF-8 LC_ALL=C", UiLanguage::kJapanese},
    {"LANG=en_US.UTF-8 LC_ALL=", UiLanguage::kEnglish},
    {"LANG=ja_JP.UTF-8 LANGUAGE=en:ja", UiLanguage::kEnglish},
    {"LANG=en_US.UTF-8 LANGUAGE=ja:en", UiLanguage::kJapanese},
    {"LANG=C LANGUAGE=en", UiLanguage::kEnglish},
    {"LANG=C LANGUAGE=:en", UiLanguage::kEnglish},
    {"LANG=C LANGUAGE=english:ja", UiLanguage::kJapanese},
    {"LANG=C LANGUAGE=xx:en", UiLanguage::kJapanese},
    {"LANG=en_US.UTF-8 LANGUAGE=", UiLanguage::kEnglish},
    {"LANG=en_US.UTF-8 LANGUAGE=de", UiLanguage::kJapanese},
};

// The tool's reading of the environment, from the same assignments.
UiLanguage FromAssignments(const std::string& assignments) {
    static std::string text;
    text = assignments;
    return UiLanguageFromEnvironment([](const char* name) -> const char* {
        const std::string key = std::string(name) + '=';
        size_t at = 0;
        while (at < text.size()) {
            const size_t end = std::min(text.find(' ', at), text.size());
            if (text.compare(at, key.size(), key) == 0) {
                static std::string value;
                value = text.substr(at + key.size(), end - at - key.size());
                return value.c_str();
            }
            at = end + 1;
        }
        return nullptr;
    });
}

TEST(UiLanguage, ReadsTheEnvironmentByOneRule) {
    for (const EnvironmentCase& c : kEnvironments) {
        EXPECT_EQ(FromAssignments(c.environment), c.expected) << c.environment;
    }
}

}  // namespace
}  // namespace zavav
