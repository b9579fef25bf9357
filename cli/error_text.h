#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "language/human_words.h"
#include "language/ui_language.h"

namespace zavav {

// "zavav-cli: " and the message in the interface language, on one line; with a note
// after it, in that language too.
void WriteError(std::ostream& err, std::string_view english, UiLanguage language);
void WriteError(std::ostream& err, std::string_view english, UiLanguage language,
                const HumanText& note);

}  // namespace zavav
