#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zavav {

// The one reader of numbers that people type, for the tool, the windows and the
// page alike. Both forms ignore the locale: the decimal point is always '.', and
// there are no group separators.
//
// Each returns an empty string and stores the number, or leaves `value` alone and
// returns why, in words that can follow an option's name:
//   "'0x10' is not a whole number", "'34' is out of range (0 to 33)".
// The text is quoted as ShownUserText shows it: escaped, and cut when long.

// Decimal digits only, so "010" is ten; signs, blanks, prefixes and fractions are
// refused.
std::string ReadWholeNumber(std::string_view text, uint64_t min, uint64_t max, uint64_t& value);

// Where a seed is taken, and so how large it may be: a run of the dialog and the lab's
// batches seed the dialog's 32-bit random source; the explorer's simulations and luck's
// runs take any 64-bit number.
enum class SeedWidth { kDialog, kExplorer };

// The largest seed of the range: 4294967295 or 18446744073709551615.
uint64_t LargestSeed(SeedWidth width);

// A seed as typed in a box or after --seed: ReadWholeNumber from 0 to LargestSeed, in
// its words ("'12e' is not a whole number", "'-1' is not a whole number",
// "'4294967296' is out of range (0 to 4294967295)"). What an empty box means is the
// caller's to say; here it is not a whole number.
std::string ReadSeed(std::string_view text, SeedWidth width, uint64_t& seed);

// An optional '-', digits, and an optional '.' with digits ("120", "-7.5", "0.25",
// ".5", "3."); exponents, "nan", "inf", hexadecimal and blanks are refused, so every
// number read is finite.
std::string ReadDecimalNumber(std::string_view text, double min, double max, double& value);

// Exactly values.size() decimals separated by commas ("0,60,120"), each read as
// ReadDecimalNumber reads it, between `min` and `max`; no blanks around the items.
// Returns an empty string and fills `values`, or leaves them alone and returns why:
//   "'1,,2' has an empty item", "'1,2' is not 3 numbers separated by commas", or
// ReadDecimalNumber's words for the first item it refuses, in that order.
std::string ReadDecimalList(std::string_view text, double min, double max,
                            std::span<double> values);

// The digits after the point of a number as typed: 2 for "0.25" and "-1.50", 0 for
// "120" and "3.".
int DecimalPlaces(std::string_view text);

// `value` (0 <= value < 10^12) with `decimals` digits after the point (at most 9),
// rounded half up: "0.555612". Unlike printf, it writes '.' in every locale.
std::string FixedDecimals(double value, int decimals);

// A fraction with a denominator of at most `maxDenominator` where `value` (0 <= value
// < 10^12) is one to within 1e-9 ("5/6", "1", "0"), else FixedDecimals(value, decimals):
// how the explorer writes a threshold.
std::string SimpleFraction(double value, int maxDenominator, int decimals);

// printf's "%.*g" with '.' for the point in every locale: FormatGeneral(1.0 / 3, 6)
// is "0.333333". The messages above write their ranges so.
std::string FormatGeneral(double value, int significantDigits);

// A chance as people read it, the same in both languages: three significant digits
// from 0.001 up ("0.0391", "0.5"), below that two in powers of ten ("2.4 × 10⁻⁴"),
// and "0" for 0.
std::string ChanceText(double chance);

// A chance as a paper published it: three significant figures at most, in powers of ten
// below 0.001 ("0.039", "2.57 × 10⁻⁹"), "-" when not finite.
std::string PublishedChanceText(double chance);

// `value` with a ',' between groups of three digits, as the windows show counts and
// speeds in both languages: "2,300,000,000".
std::string GroupedWholeNumber(uint64_t value);

}  // namespace zavav
