#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/process.h"

namespace zavav {
namespace {

namespace fs = std::filesystem;

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

struct HelpCase {
    const char* environment;
    const char* arguments;
    const char* firstLine;
};

// zavav --help answers in the interface language; --lang overrides the locale.
TEST(LanguageChoice, HelpFollowsTheLocaleUnlessLangIsGiven) {
    const char* english = "Zavav: a simulator of the three-setting Bell experiment.";
    const char* japanese = "Zavav: 3 つの観測方法を使うベルの実験のシミュレータ。";
    const HelpCase cases[] = {
        {"LANG=en_US.UTF-8", "--help", english},
        {"LANG=ja_JP.UTF-8", "--help", japanese},
        {"LANG=C", "--help", japanese},
        {"", "--help", japanese},
        {"LANGUAGE=en:ja LANG=ja_JP.UTF-8", "--help", english},
        {"LC_MESSAGES=en_GB.UTF-8 LANG=ja_JP.UTF-8", "--help", english},
        {"LC_ALL=ja_JP.UTF-8 LANG=en_US.UTF-8", "--help", japanese},
        {"LANG=ja_JP.UTF-8", "--lang en --help", english},
        {"LANG=en_US.UTF-8", "--lang ja --help", japanese},
        {"LANG=en_US.UTF-8", "--help --lang=ja", japanese},
    };
    for (const HelpCase& c : cases) {
        const ProcessResult r = RunCommand(std::string("env -i ") + c.environment +
                                           " " ZAVAV_PROGRAM " " + c.arguments);
        EXPECT_EQ(r.status, 0) << c.environment << ' ' << c.arguments;
        EXPECT_EQ(FirstLine(r.out), c.firstLine) << c.environment << ' ' << c.arguments;
    }
}

// Refused before any window: without a display, an accepted line would end with status 1.
TEST(LanguageChoice, BadLangOrOpenValueIsOneLineAndStatusTwo) {
    for (const char* arguments :
         {"--lang xx", "--lang EN", "--lang", "--lang= --help", "--open", "--open xx",
          "--open Stats", "--open stats --open explore", "--open=stats,explore"}) {
        const ProcessResult r = RunCommand(std::string("env -i LANG=C " ZAVAV_PROGRAM " ") +
                                           arguments + " 2>&1 >/dev/null");
        EXPECT_EQ(r.status, 2) << arguments;
        EXPECT_EQ(r.out.find("zavav: "), 0u) << r.out;
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
    }
}

// The desktop program's refusals are the tool's: in the interface language (the
// locale's, or --lang's), by the same catalogue, with what was typed escaped and cut.
struct RefusalCase {
    const char* environment;
    std::string arguments;  // as the shell reads them
    int status;
    std::string line;
};

TEST(LanguageChoice, RefusalsSpeakTheToolsWordsEscapedAndCut) {
    const std::string takesOnly =
        " (zavav takes only --help, --version, --lang ja|en and --open NAME)";
    const std::string takesOnlyJa =
        " (zavav が受け付けるのは --help、--version、--lang ja|en、--open NAME だけです)";
    const std::string tools = "{stats,explore,evidence,apparatus}";
    const std::string escape = "\"--open=$(printf '\\033]0;PWNED\\007x')\"";
    const std::string long100k = "\"--open=$(head -c 100000 /dev/zero | tr '\\0' a)\"";
    const std::string cut = std::string(200, 'a') + "…";
    const std::string noDisplay =
        "no display found: set DISPLAY to an X server, or run it under Xvfb (xvfb-run zavav)";
    const std::string noDisplayJa =
        "ディスプレイが見つかりません。DISPLAY に X サーバーを指定して"
        "ください。または Xvfb の下で実行してください (xvfb-run zavav)";
    const RefusalCase cases[] = {
        {"LANG=en_US.UTF-8", escape, 2,
         "--open: '\\x1b]0;PWNED\\x07x' not in " + tools + takesOnly},
        {"LANG=ja_JP.UTF-8", escape, 2,
         "--open: '\\x1b]0;PWNED\\x07x' は " + tools + " のどれでもありません" + takesOnlyJa},
        {"LANG=en_US.UTF-8", long100k, 2, "--open: '" + cut + "' not in " + tools + takesOnly},
        {"LANG=ja_JP.UTF-8", long100k, 2,
         "--open: '" + cut + "' は " + tools + " のどれでもありません" + takesOnlyJa},
        {"LANG=en_US.UTF-8", "--lang ja --open xx", 2,
         "--open: 'xx' は " + tools + " のどれでもありません" + takesOnlyJa},
        {"LANG=ja_JP.UTF-8", "--open xx --lang=en", 2, "--open: 'xx' not in " + tools + takesOnly},
        {"LANG=ja_JP.UTF-8", "--lang xx", 2,
         "--lang: 'xx' は {ja,en} のどれでもありません" + takesOnlyJa},
        {"LANG=ja_JP.UTF-8", "--bogus", 2, "使えない引数です: --bogus" + takesOnlyJa},
        {"LANG=en_US.UTF-8", "", 1, noDisplay},
        {"LANG=ja_JP.UTF-8", "", 1, noDisplayJa},
        {"LANG=en_US.UTF-8", "--lang ja", 1, noDisplayJa},
        {"LANG=ja_JP.UTF-8 DISPLAY=\"$(printf '\\033]0;x')\"", "", 1,
         "ディスプレイ \\x1b]0;x を開けません。DISPLAY を確かめてください。または Xvfb の下で"
         "実行してください (xvfb-run zavav)"},
    };
    for (const RefusalCase& c : cases) {
        const ProcessResult r =
            RunCommand(std::string("env -i ") + c.environment + " " ZAVAV_PROGRAM " " +
                       c.arguments + " 2>&1 >/dev/null");
        const std::string shown = std::string(c.environment) + " " + c.arguments.substr(0, 40);
        EXPECT_EQ(r.status, c.status) << shown;
        EXPECT_EQ(r.out, "zavav: " + c.line + "\n") << shown;
    }
}

// One message of the catalogue: its source text and how its translation stands.
struct Message {
    std::string source;
    std::string translationTag;  // the opening tag, with any type attribute
    std::string translation;
};

std::string Between(const std::string& text, const std::string& open, const std::string& close,
                    size_t from = 0) {
    const size_t start = text.find(open, from);
    if (start == std::string::npos) {
        return {};
    }
    const size_t end = text.find(close, start + open.size());
    return text.substr(start + open.size(), end - start - open.size());
}

std::vector<Message> Messages(const std::string& ts) {
    std::vector<Message> messages;
    for (size_t at = ts.find("<message"); at != std::string::npos;
         at = ts.find("<message", at + 1)) {
        const std::string block = Between(ts, ">", "</message>", at);
        Message m;
        m.source = Between(block, "<source>", "</source>");
        const size_t tag = block.find("<translation");
        m.translationTag = block.substr(tag, block.find('>', tag) - tag + 1);
        m.translation = Between(block, m.translationTag, "</translation>");
        messages.push_back(m);
    }
    return messages;
}

// Collects the texts of the sources as they are now into a copy of the catalogue:
// every text must arrive with a finished English entry, and none may have gone.
TEST(Catalogue, EveryTranslatableTextHasAFinishedEnglishEntry) {
    const fs::path dir =
        fs::temp_directory_path() / ("zavav-catalogue-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path copy = dir / "zavav_en.ts";
    fs::copy_file(ZAVAV_SOURCE_DIR "/translations/zavav_en.ts", copy);
    const ProcessResult update =
        RunCommand(ZAVAV_SOURCE_DIR "/scripts/update-translations '" + copy.string() + "' 2>&1");
    ASSERT_EQ(update.status, 0) << update.out;
    std::stringstream text;
    text << std::ifstream(copy).rdbuf();
    fs::remove_all(dir);

    const std::vector<Message> messages = Messages(text.str());
    EXPECT_GT(messages.size(), 20u);
    for (const Message& m : messages) {
        EXPECT_EQ(m.translationTag, "<translation>")
            << m.source << ": unfinished, or no longer in the sources";
        EXPECT_FALSE(m.translation.empty()) << m.source;
        EXPECT_NE(m.translation, m.source) << m.source;
    }
}

}  // namespace
}  // namespace zavav
