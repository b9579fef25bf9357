#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zavav {

// Reads the value of a number option: decimal digits only, so "010" is ten, and
// signs, spaces, prefixes ("0x10") and fractions are refused. On success stores
// the number and returns an empty string; else returns why, as in
// "'0x10' is not a whole number" or "'34' is out of range (0 to 33)".
std::string ParseWholeNumber(std::string_view text, uint64_t min, uint64_t max, uint64_t* value);

}  // namespace zavav
