#pragma once

#include <iosfwd>

#include "language/ui_language.h"

namespace zavav {

inline constexpr int kExitBadInput = 2;
inline constexpr int kExitOutputFailed = 1;

// The command-line tool: parses argv, writes results to out and the one-line
// refusal of bad input to err. Returns the process exit status: 1 when out could
// not take everything (with the reason on err, read from an FdOutputBuffer).
// Its human output speaks the interface language the environment gives, as the
// desktop program's does; JSON and CSV are the same in every language.
int CliMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
int CliMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
            UiLanguage language);

}  // namespace zavav
