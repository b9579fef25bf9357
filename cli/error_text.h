#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "language/ui_language.h"

namespace zavav {

// The libraries below the tool and its option parser explain refusals in English;
// the tool says them in the interface language. Names, paths and values the user
// typed stay as they were; a detail no rule knows stays English.
std::string ErrorIn(std::string_view english, UiLanguage language);

// "zavav-cli: " and the message in the interface language, on one line.
void WriteError(std::ostream& err, std::string_view english, UiLanguage language);

}  // namespace zavav
