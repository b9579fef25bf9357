#pragma once

#include <span>
#include <string>
#include <string_view>

#include "language/ui_language.h"

namespace zavav {

// The programs' refusals are made in English, by the libraries below them and by the
// option parser; each program says them in the interface language by these rules, one
// catalogue for the tool and the desktop program alike. Names, paths and values the
// user typed stay as they were (their callers show them by ShownUserText); a detail no
// rule knows stays English. In either language nothing is left that a terminal acts
// on: what a caller let through is escaped as ShownUserText escapes it.
std::string ErrorIn(std::string_view english, UiLanguage language);

// The refusal of a value that is none of an option's names, as the option parser
// puts it after the option's name: "'local' not in {hidden,quantum}", the value shown
// as ShownUserText shows it.
std::string NotAmong(std::string_view given, std::span<const std::string_view> names);

// The option parser's refusal as one line, with what the user typed (each argument,
// and the value after "--option=") shown as ShownUserText shows it: the parser
// repeats them as they came, control characters and a 100 KB value included.
std::string ParserRefusal(std::string_view what, int argc, const char* const* argv);

}  // namespace zavav
