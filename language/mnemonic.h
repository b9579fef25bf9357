#pragma once

#include <string>
#include <string_view>

namespace zavav {

// A label's text as it reads without its mnemonic, for names, titles and chart
// labels: "統計(&S)..." is "統計...", "Proof (&V)" is "Proof", "&Runs:" is "Runs:".
// The Japanese form "(&X)" goes with the blanks before it; otherwise '&' marks the
// character after it, and "&&" is a plain '&'. UTF-8 in and out.
std::string WithoutMnemonic(std::string_view text);

}  // namespace zavav
