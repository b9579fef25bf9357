#pragma once

#include <string>

#include "language/ui_language.h"

namespace CLI {
class App;
}  // namespace CLI

namespace zavav {

// Makes `app`'s --help speak `language`: the parser's own words (usage, options,
// commands, required, ...), the texts of --help and --version, and a column for the
// descriptions that holds by display width. Call it before adding commands, which
// take all of it from `app`.
void SetUpHelp(CLI::App& app, const std::string& version, UiLanguage language);

}  // namespace zavav
