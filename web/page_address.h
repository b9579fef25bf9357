#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/choices.h"

namespace zavav {

// The web page's address pins a run: #seed=N&model=hidden|quantum&sets=excluded|all.
// Plain C++ without the browser, so that it is tested and fuzzed natively.

struct PageAddress {
    std::optional<uint32_t> seed;
    std::optional<Model> model;  // kHidden or kQuantum
    std::optional<Sets> sets;
    // "key=value" (as decoded) of each part with a key the page knows that it did not
    // use, in the address's order: a value it cannot read, or a key given again (the
    // first one counts). Parts with other keys are left alone: they are not the page's.
    std::vector<std::string> unreadable;
};

// Reads the fragment (the address after '#') as the browser's URLSearchParams does:
// parts split at '&', the key at the first '=', '+' is a blank, percent-escapes
// are bytes, and bytes that are not UTF-8 become U+FFFD; a leading '?' is dropped.
// The seed is read by the project's whole-number reader, the choices by their names.
PageAddress ReadPageAddress(std::string_view fragment);

// The fragment that pins this run, without the '#'; ReadPageAddress reads it back.
std::string PageAddressFragment(uint32_t seed, RunChoices choices);

}  // namespace zavav
