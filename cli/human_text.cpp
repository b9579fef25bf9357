#include "cli/human_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>

#include "numbers/read_number.h"

namespace zavav {

namespace {

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6);
}

}  // namespace

std::string SpeedText(double perSecond) {
    if (!(perSecond >= 1)) {
        return "0";
    }
    // Beyond three digits the figure is noise: the clock, the machine's other work.
    const int digits = static_cast<int>(std::floor(std::log10(perSecond))) + 1;
    const double unit = digits > 3 ? std::pow(10.0, digits - 3) : 1.0;
    return GroupedWholeNumber(static_cast<uint64_t>(std::round(perSecond / unit) * unit));
}

int DisplayWidth(std::string_view text) {
    int width = 0;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length && i + k < text.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        width += IsWide(c) ? 2 : 1;
        i += length;
    }
    return width;
}

std::string PadRight(std::string_view text, int width) {
    std::string padded(text);
    padded.append(static_cast<size_t>(std::max(0, width - DisplayWidth(text))), ' ');
    return padded;
}

std::string PadLeft(std::string_view text, int width) {
    std::string padded(static_cast<size_t>(std::max(0, width - DisplayWidth(text))), ' ');
    padded += text;
    return padded;
}

std::string TrimRight(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

void WriteColumns(std::ostream& out, const std::vector<std::vector<std::string>>& rows) {
    std::vector<int> widths;
    for (const auto& row : rows) {
        widths.resize(std::max(widths.size(), row.size()));
        for (size_t c = 0; c < row.size(); ++c) {
            widths[c] = std::max(widths[c], DisplayWidth(row[c]));
        }
    }
    for (const auto& row : rows) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c) {
            line += PadRight(row[c], widths[c] + (c + 1 < row.size() ? 2 : 0));
        }
        out << TrimRight(std::move(line)) << '\n';
    }
}

}  // namespace zavav
