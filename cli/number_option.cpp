#include "cli/number_option.h"

#include <limits>

namespace zavav {

std::string ParseWholeNumber(std::string_view text, uint64_t min, uint64_t max, uint64_t* value) {
    std::string quoted = "'";
    quoted.append(text).push_back('\'');
    if (text.empty()) {
        return quoted + " is not a whole number";
    }
    uint64_t number = 0;
    bool tooBig = false;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return quoted + " is not a whole number";
        }
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        if (number > (std::numeric_limits<uint64_t>::max() - digit) / 10) {
            tooBig = true;  // still read on: "99999999999999999999x" is not a number at all
        } else {
            number = number * 10 + digit;
        }
    }
    if (tooBig || number < min || number > max) {
        return quoted + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) +
               ")";
    }
    *value = number;
    return {};
}

}  // namespace zavav
