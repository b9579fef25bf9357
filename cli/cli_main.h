#pragma once

#include <iosfwd>

namespace zavav {

inline constexpr int kExitBadInput = 2;
inline constexpr int kExitOutputFailed = 1;

// The command-line tool: parses argv, writes results to out and the one-line
// refusal of bad input to err. Returns the process exit status: 1 when out could
// not take everything (with the reason on err, read from an FdOutputBuffer).
int CliMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace zavav
