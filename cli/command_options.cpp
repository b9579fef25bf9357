#include "cli/command_options.h"

#include <CLI/CLI.hpp>

#include "cli/help_texts.h"
#include "files/read_file.h"
#include "lab/batch_json.h"
#include "language/refusal_words.h"
#include "language/user_text.h"
#include "numbers/read_number.h"

namespace zavav {

RunChoices ChoiceOptions::Choices() const {
    // The parser only lets the listed names through.
    return {ModelFromName(model).value_or(Model::kHidden),
            SetsFromName(sets).value_or(Sets::kExcluded)};
}

void AddChoiceOptions(CLI::App& command, ChoiceOptions& options, UiLanguage language) {
    AddChoiceOption(command, "--model", options.model, kModelHelp.In(language), kModelNames);
    AddChoiceOption(command, "--sets", options.sets, kSetsHelp.In(language), kSetsNames);
}

CLI::Option* AddChoiceOption(CLI::App& command, const char* name, std::string& value,
                             const char* help, std::span<const std::string_view> names) {
    std::string list;
    for (const std::string_view n : names) {
        list.append(list.empty() ? "" : "|").append(n);
    }
    std::vector<std::string_view> all(names.begin(), names.end());
    const auto check = [all](std::string& given) -> std::string {
        for (const std::string_view n : all) {
            if (given == n) {
                return {};
            }
        }
        return NotAmong(given, all);
    };
    return command.add_option(name, value, help)->type_name(list)->check(CLI::Validator(check, ""));
}

uint64_t WholeNumberOption(const char* name, const std::string& text, uint64_t min, uint64_t max) {
    uint64_t value = 0;
    if (std::string why = ReadWholeNumber(text, min, max, value); !why.empty()) {
        throw BadInput{std::string(name) + ": " + why};
    }
    return value;
}

uint64_t SeedOption(const char* name, const std::string& text, SeedWidth width) {
    uint64_t value = 0;
    if (std::string why = ReadSeed(text, width, value); !why.empty()) {
        throw BadInput{std::string(name) + ": " + why};
    }
    return value;
}

BatchResult ReadResultFile(const std::string& path) {
    std::string text;
    if (std::string why = ReadSmallFile(path, kMaxBatchJsonBytes, text); !why.empty()) {
        throw BadInput{why};
    }
    BatchResult result;
    if (const std::string why = ReadBatchJson(text, result); !why.empty()) {
        throw BadInput{"'" + ShownUserText(path) + "' is not a JSON result: " + why};
    }
    return result;
}

}  // namespace zavav
