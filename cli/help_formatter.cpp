#include "cli/help_formatter.h"

#include <CLI/CLI.hpp>
#include <memory>

#include "cli/human_text.h"

namespace zavav {

namespace {

// The desktop program's `zavav --help` says the same in both languages.
constexpr HumanText kHelpFlag = CatalogueWord("この説明を表示して終了する");
constexpr HumanText kVersionFlag = CatalogueWord("版を表示して終了する");

// The parser's own words, as its formatter asks for them by their English.
struct Label {
    const char* key;
    HumanText text;
};
constexpr Label kLabels[] = {
    {"Usage", CatalogueWord("使い方")},
    {"OPTIONS", {"オプション...", "OPTIONS"}},
    {"Options", CatalogueWord("オプション")},
    {"SUBCOMMAND", {"コマンド名", "SUBCOMMAND"}},
    {"SUBCOMMANDS", {"コマンド...", "SUBCOMMANDS"}},
    {"Positionals", {"引数", "Positionals"}},
    {"REQUIRED", {"必須", "REQUIRED"}},
    {"Needs", {"必要", "Needs"}},
    {"Excludes", {"併用不可", "Excludes"}},
    {"Env", {"環境変数", "Env"}},
};
constexpr HumanText kCommandsGroup{"コマンド", "Subcommands"};

// CLI11's formatter with its labels in the language, group names among them, and
// its two columns measured on the terminal rather than in bytes.
class HelpFormatter : public CLI::Formatter {
  public:
    explicit HelpFormatter(UiLanguage language) {
        for (const Label& l : kLabels) {
            label(l.key, l.text.In(language));
        }
    }

    std::string make_group(std::string group, bool is_positional,
                           std::vector<const CLI::Option*> opts) const override {
        return Formatter::make_group(get_label(group), is_positional, std::move(opts));
    }

    std::string make_option(const CLI::Option* opt, bool is_positional) const override {
        return Row(make_option_name(opt, is_positional) + make_option_opts(opt),
                   make_option_desc(opt));
    }

    std::string make_subcommand(const CLI::App* sub) const override {
        return Row(sub->get_display_name(true), sub->get_description());
    }

  private:
    // A name and its description beside it, or under it when the name reaches the
    // description's column.
    std::string Row(const std::string& name, const std::string& description) const {
        const int width = static_cast<int>(get_column_width());
        std::string row = "  " + name;
        if (!description.empty()) {
            row = DisplayWidth(row) < width ? PadRight(row, width)
                                            : row + '\n' + std::string(width, ' ');
            for (const char c : description) {
                row += c;
                if (c == '\n') {
                    row.append(width, ' ');
                }
            }
        }
        return row + '\n';
    }
};

}  // namespace

void SetUpHelp(CLI::App& app, const std::string& version, UiLanguage language) {
    app.formatter(std::make_shared<HelpFormatter>(language));
    app.set_help_flag("-h,--help", kHelpFlag.In(language));
    app.set_version_flag("--version", version, kVersionFlag.In(language));
    // Commands take their group's name from the app they are added to.
    app.group(kCommandsGroup.In(language));
}

}  // namespace zavav
