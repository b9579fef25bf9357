#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "lab/batch.h"
#include "language/ui_language.h"
#include "numbers/read_number.h"
#include "sim/choices.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace zavav {

// Bad input found after parsing; the tool turns it into one line and status 2.
struct BadInput {
    std::string message;
};

// --model hidden|quantum and --sets excluded|all, as every command that runs the
// model takes them (names from sim/choices.h).
struct ChoiceOptions {
    std::string model{kModelNames[0]};
    std::string sets{kSetsNames[0]};

    RunChoices Choices() const;
};
void AddChoiceOptions(CLI::App& command, ChoiceOptions& options, UiLanguage language);

// An option that takes one of `names` (shown as "a|b" in the help); another value is
// refused, shown as ShownUserText shows it: "--model: 'local' not in {hidden,quantum}".
CLI::Option* AddChoiceOption(CLI::App& command, const char* name, std::string& value,
                             const char* help, std::span<const std::string_view> names);

// The value of a whole-number option, read by the project's one rule; else throws
// BadInput naming the option: "--page: '34' is out of range (0 to 33)".
uint64_t WholeNumberOption(const char* name, const std::string& text, uint64_t min, uint64_t max);

// A seed option's value, read by ReadSeed: as WholeNumberOption, from 0 to the width's
// largest seed.
uint64_t SeedOption(const char* name, const std::string& text, SeedWidth width);

// A saved `stats --json` result, read by the one rule for result files (at most
// kMaxBatchJsonBytes); else throws BadInput with the one line that says why.
BatchResult ReadResultFile(const std::string& path);

}  // namespace zavav
