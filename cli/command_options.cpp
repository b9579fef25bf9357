#include "cli/command_options.h"

#include <CLI/CLI.hpp>

#include "cli/help_texts.h"
#include "files/read_file.h"
#include "lab/batch_json.h"
#include "numbers/read_number.h"

namespace zavav {

RunChoices ChoiceOptions::Choices() const {
    // The parser only lets the listed names through.
    return {ModelFromName(model).value_or(Model::kHidden),
            SetsFromName(sets).value_or(Sets::kExcluded)};
}

void AddChoiceOptions(CLI::App& command, ChoiceOptions& options, UiLanguage language) {
    const auto names = [](const auto& list) {
        std::vector<std::string> all(std::begin(list), std::end(list));
        std::string joined;
        for (const std::string& name : all) {
            joined += (joined.empty() ? "" : "|") + name;
        }
        return std::pair{all, joined};
    };
    const auto [models, modelType] = names(kModelNames);
    const auto [sets, setsType] = names(kSetsNames);
    command.add_option("--model", options.model, kModelHelp.In(language))
        ->type_name(modelType)
        ->check(CLI::IsMember(models).description(""));
    command.add_option("--sets", options.sets, kSetsHelp.In(language))
        ->type_name(setsType)
        ->check(CLI::IsMember(sets).description(""));
}

uint64_t WholeNumberOption(const char* name, const std::string& text, uint64_t min, uint64_t max) {
    uint64_t value = 0;
    if (std::string why = ReadWholeNumber(text, min, max, value); !why.empty()) {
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
        throw BadInput{"'" + path + "' is not a JSON result: " + why};
    }
    return result;
}

}  // namespace zavav
