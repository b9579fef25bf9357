#include "numbers/read_number.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "language/user_text.h"

namespace zavav {

namespace {

std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    quoted.append(ShownUserText(text)).push_back('\'');
    return quoted;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string ReadWholeNumber(std::string_view text, uint64_t min, uint64_t max, uint64_t& value) {
    if (text.empty()) {
        return Quoted(text) + " is not a whole number";
    }
    uint64_t number = 0;
    bool tooBig = false;
    for (const char c : text) {
        if (!IsDigit(c)) {
            return Quoted(text) + " is not a whole number";
        }
        const auto digit = static_cast<uint64_t>(c - '0');
        if (number > (std::numeric_limits<uint64_t>::max() - digit) / 10) {
            tooBig = true;  // still read on: "99999999999999999999x" is not a number at all
        } else {
            number = number * 10 + digit;
        }
    }
    if (tooBig || number < min || number > max) {
        return Quoted(text) + " is out of range (" + std::to_string(min) + " to " +
               std::to_string(max) + ")";
    }
    value = number;
    return {};
}

uint64_t LargestSeed(SeedWidth width) {
    return width == SeedWidth::kDialog ? std::numeric_limits<uint32_t>::max()
                                       : std::numeric_limits<uint64_t>::max();
}

std::string ReadSeed(std::string_view text, SeedWidth width, uint64_t& seed) {
    return ReadWholeNumber(text, 0, LargestSeed(width), seed);
}

std::string SimpleFraction(double value, int maxDenominator, int decimals) {
    for (int denominator = 1; denominator <= maxDenominator; ++denominator) {
        const double numerator = std::round(value * denominator);
        if (std::abs(value * denominator - numerator) < 1e-9 * denominator) {
            const std::string top = std::to_string(static_cast<uint64_t>(numerator));
            return denominator == 1 ? top : top + "/" + std::to_string(denominator);
        }
    }
    return FixedDecimals(value, decimals);
}

std::string FixedDecimals(double value, int decimals) {
    uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    const auto scaled = static_cast<uint64_t>(std::floor(value * static_cast<double>(scale) + 0.5));
    std::string text = std::to_string(scaled / scale);
    if (decimals > 0) {
        const std::string fraction = std::to_string(scaled % scale);
        text += '.';
        text.append(static_cast<size_t>(decimals) - fraction.size(), '0');
        text += fraction;
    }
    return text;
}

std::string GroupedWholeNumber(uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

std::string FormatGeneral(double value, int significantDigits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", significantDigits, value);
    // printf writes the locale's decimal point, which a program with a toolkit has set.
    std::string written = text;
    const std::string_view point = std::localeconv()->decimal_point;
    if (const size_t at = written.find(point);
        !point.empty() && point != "." && at != std::string::npos) {
        // Put together rather than replaced in place, which GCC 12 wrongly warns of.
        return written.substr(0, at) + '.' + written.substr(at + point.size());
    }
    return written;
}

namespace {

// "⁻⁴" for -4: a negative power of ten as raised digits.
std::string RaisedNegative(int exponent) {
    static constexpr const char* kSuperscripts[] = {"⁰", "¹", "²", "³", "⁴",
                                                    "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string power = "⁻";
    for (const char digit : std::to_string(-exponent)) {
        power += kSuperscripts[digit - '0'];
    }
    return power;
}

}  // namespace

std::string PublishedChanceText(double chance) {
    if (!std::isfinite(chance)) {
        return "-";
    }
    if (chance == 0 || chance >= 0.001) {
        return FormatGeneral(chance, 3);
    }
    const double logarithm = std::log10(chance);
    int exponent = static_cast<int>(std::floor(logarithm));
    double mantissa = std::pow(10.0, logarithm - exponent);
    if (std::round(mantissa * 100) >= 1000) {
        mantissa /= 10;
        ++exponent;
    }
    return FormatGeneral(mantissa, 3) + " × 10" + RaisedNegative(exponent);
}

std::string ChanceText(double chance) {
    if (!(chance > 0)) {
        return "0";
    }
    if (chance >= 0.001) {
        return FormatGeneral(chance, 3);
    }
    // m × 10^e with m from 1 to 9.9, rounded to two digits first so that 9.96e-5 is
    // 1.0 × 10⁻⁴.
    // From the logarithm, since 10^e itself is below the smallest double for the
    // smallest chances.
    const double logarithm = std::log10(chance);
    int exponent = static_cast<int>(std::floor(logarithm));
    double mantissa = std::round(std::pow(10.0, logarithm - exponent) * 10) / 10;
    if (mantissa >= 10) {
        mantissa /= 10;
        ++exponent;
    }
    return FixedDecimals(mantissa, 1) + " × 10" + RaisedNegative(exponent);
}

std::string ReadDecimalNumber(std::string_view text, double min, double max, double& value) {
    size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            ++digits;
        }
    }
    if (digits == 0 || i != text.size()) {
        return Quoted(text) + " is not a number";
    }
    // The text is now plain decimal, which strtod reads to the nearest double, a value
    // below the smallest normal one too (1e-320 written out; a C++ stream of the web
    // build refuses those). It reads the locale's decimal point, which a program with a
    // toolkit has set. So many digits that the value overflows give infinity: out of
    // range.
    std::string plain(text);
    const std::string_view point = std::localeconv()->decimal_point;
    if (const size_t at = plain.find('.');
        at != std::string::npos && !point.empty() && point != ".") {
        plain = plain.substr(0, at) + std::string(point) + plain.substr(at + 1);
    }
    char* end = nullptr;
    const double number = std::strtod(plain.c_str(), &end);
    if (end != plain.c_str() + plain.size() || !std::isfinite(number) ||
        !(number >= min && number <= max)) {
        return Quoted(text) + " is out of range (" + FormatGeneral(min, 6) + " to " +
               FormatGeneral(max, 6) + ")";
    }
    value = number == 0 ? 0.0 : number;  // "-0" reads as 0
    return {};
}

int DecimalPlaces(std::string_view text) {
    const size_t point = text.find('.');
    return point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

std::string ReadDecimalList(std::string_view text, double min, double max,
                            std::span<double> values) {
    std::vector<std::string_view> items;
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        items.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    for (const std::string_view item : items) {
        if (item.empty() && !text.empty()) {
            return Quoted(text) + " has an empty item";
        }
    }
    if (items.size() != values.size()) {
        return Quoted(text) + " is not " + std::to_string(values.size()) +
               " numbers separated by commas";
    }
    std::vector<double> read(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        if (std::string why = ReadDecimalNumber(items[i], min, max, read[i]); !why.empty()) {
            return why;
        }
    }
    std::copy(read.begin(), read.end(), values.begin());
    return {};
}

}  // namespace zavav
