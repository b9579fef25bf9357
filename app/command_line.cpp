#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "app/tool_windows.h"
#include "language/refusal_words.h"
#include "platform/translation.h"

namespace zavav {

namespace {

constexpr char kContext[] = "CommandLine";

std::string Text(const char* text) {
    return TranslatedText(kContext, text).toStdString();
}

}  // namespace

namespace {

// One of `names`, refused in the words zavav-cli refuses its own choices with.
CLI::Validator OneOf(std::vector<std::string_view> names) {
    return CLI::Validator(
        [names](std::string& given) -> std::string {
            const bool known = std::find(names.begin(), names.end(), given) != names.end();
            return known ? std::string() : NotAmong(given, names);
        },
        "");
}

}  // namespace

void AddLanguageOption(CLI::App& cli, std::string& language) {
    cli.add_option("--lang", language)->type_name("ja|en")->check(OneOf({"ja", "en"}));
}

void AddOpenOption(CLI::App& cli, std::string& tool) {
    std::vector<std::string_view> names;
    std::string typeName;
    for (const ToolName& t : kToolNames) {
        names.emplace_back(t.name);
        typeName.append(typeName.empty() ? "" : "|").append(t.name);
    }
    cli.add_option("--open", tool)->type_name(typeName)->check(OneOf(names));
}

UiLanguage LanguageAsked(int argc, const char* const* argv) {
    std::optional<UiLanguage> asked;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::optional<UiLanguage> given;
        if (arg == "--lang" && i + 1 < argc) {
            given = ParseUiLanguage(argv[++i]);
        } else if (arg.starts_with("--lang=")) {
            given = ParseUiLanguage(arg.substr(7));
        }
        asked = given ? given : asked;
    }
    return asked ? *asked : UiLanguageFromEnvironment();
}

void ApplyLanguageOption(const std::string& language) {
    const std::optional<UiLanguage> chosen = ParseUiLanguage(language);
    SelectUiLanguage(chosen ? *chosen : SystemUiLanguage());
}

std::string HelpText(CLI::App& cli) {
    cli.description(Text(ZAVAV_TRANSLATABLE(
        "CommandLine", "Zavav: 3 つの観測方法を使うベルの実験のシミュレータ。")));
    const std::string options = Text(ZAVAV_TRANSLATABLE("CommandLine", "オプション"));
    auto describe = [&](const char* name, const char* text) {
        if (CLI::Option* option = cli.get_option_no_throw(name)) {
            option->description(Text(text))->group(options);
        }
    };
    describe("--help", ZAVAV_TRANSLATABLE("CommandLine", "この説明を表示して終了する"));
    describe("--version", ZAVAV_TRANSLATABLE("CommandLine", "版を表示して終了する"));
    describe("--lang", ZAVAV_TRANSLATABLE("CommandLine",
                                          "画面の言語 (既定: 環境の言語が英語なら en、"
                                          "ほかは ja)"));
    describe("--open", ZAVAV_TRANSLATABLE("CommandLine",
                                          "開始時にこのツールのウィンドウも開く (stats: 統計、"
                                          "explore: 探究、evidence: 探究の実験データ、"
                                          "apparatus: 装置)"));
    auto formatter = cli.get_formatter();
    formatter->label("Usage", Text(ZAVAV_TRANSLATABLE("CommandLine", "使い方")));
    formatter->label("OPTIONS", Text(ZAVAV_TRANSLATABLE("CommandLine", "オプション")));
    return cli.help();
}

}  // namespace zavav
