#pragma once

#include <string>

namespace CLI {
class App;
}

namespace zavav {

// Adds --lang ja|en to the command line; its value lands in `language`.
void AddLanguageOption(CLI::App& cli, std::string& language);

// Makes the interface language the one --lang gave, or the user's own when it
// was not given.
void ApplyLanguageOption(const std::string& language);

// `zavav --help` in the interface language.
std::string HelpText(CLI::App& cli);

}  // namespace zavav
