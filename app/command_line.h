#pragma once

#include <string>

#include "language/ui_language.h"

namespace CLI {
class App;
}

namespace zavav {

// Adds --lang ja|en to the command line; its value lands in `language`.
void AddLanguageOption(CLI::App& cli, std::string& language);

// Adds --open NAME, a tool window to open at start (a name of kToolNames, given
// once); its value lands in `tool`.
void AddOpenOption(CLI::App& cli, std::string& tool);

// The language --lang asks for, read before the parser so that its refusals speak it:
// the last "--lang ja|en" or "--lang=ja|en" given, else the user's own by the one rule.
UiLanguage LanguageAsked(int argc, const char* const* argv);

// Makes the interface language the one --lang gave, or the user's own when it
// was not given.
void ApplyLanguageOption(const std::string& language);

// `zavav --help` in the interface language.
std::string HelpText(CLI::App& cli);

}  // namespace zavav
