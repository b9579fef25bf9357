/*
 * Turns the raw bytes of an HTTP request into checked fields, and a request target into a relative
 * file path. FindRequestHead tells when enough bytes have come, ParseRequestHead splits that head
 * into method, target and headers, and SiteFilePath decodes and checks the target.
 * StartsGameRequest can answer earlier, from a partial first line. The functions share no state,
 * and malformed input gives an empty optional instead of a repaired value.
 */
#include "server/http_request.h"

#include <algorithm>
#include <cctype>

namespace zavav {

namespace {

// The cast matters: std::tolower is undefined for the negative values a plain char can hold.
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool IsTokenChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) != 0 ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = Lower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

}  // namespace

// Compares names exactly, which works because the parser stores them in lower case; with repeated
// names the first value is returned.
std::string RequestHead::Header(std::string_view lowerName) const {
    for (const auto& [name, value] : headers) {
        if (name == lowerName) {
            return value;
        }
    }
    return "";
}

HeadProgress FindRequestHead(std::string_view buffered, size_t maxBytes, size_t& headBytes) {
    const size_t end = buffered.find("\r\n\r\n");
    // The limit includes the blank line: "GET / HTTP/1.1", "Host: a" and the blank line make 23 +
    // 4 = 27 bytes, complete at a limit of 27 and too large at 26. headBytes is written only on
    // success.
    if (end != std::string_view::npos && end + 4 <= maxBytes) {
        headBytes = end + 4;
        return HeadProgress::kComplete;
    }
    return buffered.size() >= maxBytes ? HeadProgress::kTooLarge : HeadProgress::kIncomplete;
}

bool StartsGameRequest(std::string_view buffered) {
    const size_t space = buffered.find(' ');
    if (space == std::string_view::npos) {
        return false;
    }
    const std::string_view rest = buffered.substr(space + 1);
    // The character after the path is required, so "/games" does not match and a buffer ending in
    // "/game" stays false until more arrives.
    return rest.starts_with("/game ") || rest.starts_with("/game?");
}

std::optional<RequestHead> ParseRequestHead(std::string_view head) {
    RequestHead request;
    size_t lineEnd = head.find("\r\n");
    if (lineEnd == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view first = head.substr(0, lineEnd);
    const size_t s1 = first.find(' ');
    // Searching from both ends leaves any extra spaces inside the target, where the character
    // check below refuses them. For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is
    // the 2 characters from 4.
    const size_t s2 = first.rfind(' ');
    if (s1 == std::string_view::npos || s1 == s2) {
        return std::nullopt;
    }
    request.method = std::string(first.substr(0, s1));
    request.target = std::string(first.substr(s1 + 1, s2 - s1 - 1));
    const std::string_view version = first.substr(s2 + 1);
    if (request.method.empty() ||
        !std::all_of(request.method.begin(), request.method.end(), IsTokenChar) ||
        request.target.empty() || (version != "HTTP/1.1" && version != "HTTP/1.0")) {
        return std::nullopt;
    }
    for (const char c : request.target) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) {
            return std::nullopt;
        }
    }
    size_t at = lineEnd + 2;
    while (at < head.size()) {
        lineEnd = head.find("\r\n", at);
        if (lineEnd == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view line = head.substr(at, lineEnd - at);
        at = lineEnd + 2;
        if (line.empty()) {
            break;
        }
        const size_t colon = line.find(':');
        if (colon == 0 || colon == std::string_view::npos) {
            return std::nullopt;
        }
        std::string name(line.substr(0, colon));
        // Also refuses a space before the colon and a continuation line that starts with a space,
        // since a space is no token character.
        if (!std::all_of(name.begin(), name.end(), IsTokenChar)) {
            return std::nullopt;
        }
        std::transform(name.begin(), name.end(), name.begin(), Lower);
        const std::string_view value = Trim(line.substr(colon + 1));
        for (const char c : value) {
            // A tab may stand inside a value, but a lone CR or LF may not. Bytes from 0x80 up
            // pass, thanks to the unsigned comparison.
            if ((static_cast<unsigned char>(c) < ' ' && c != '\t') || c == 0x7f) {
                return std::nullopt;
            }
        }
        // Two Hosts or two Origins could let one check read one and the socket library
        // the other.
        if (!request.Header(name).empty() && (name == "host" || name == "origin")) {
            return std::nullopt;
        }
        request.headers.emplace_back(std::move(name), std::string(value));
    }
    return request;
}

std::string_view TargetPath(std::string_view target) {
    return target.substr(0, target.find('?'));
}

std::optional<std::string> SiteFilePath(std::string_view target) {
    // The query goes before decoding, so an encoded question mark stays part of the file name.
    const std::string_view path = TargetPath(target);
    if (!path.starts_with('/')) {
        return std::nullopt;
    }
    std::string decoded;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '%') {
            decoded += path[i];
            continue;
        }
        if (i + 2 >= path.size() || HexValue(path[i + 1]) < 0 || HexValue(path[i + 2]) < 0) {
            return std::nullopt;
        }
        // "%2e" gives 2 * 16 + 14 = 46, a dot. Decoding runs once and before the segment checks,
        // so "/%2e%2e/x" is refused just like "/../x", and "%2F" separates segments like a plain
        // slash.
        decoded += static_cast<char>(HexValue(path[i + 1]) * 16 + HexValue(path[i + 2]));
        i += 2;
    }
    std::string relative;
    size_t at = 1;
    // The bound includes the size so that a trailing slash yields one last empty segment, which
    // ends the loop; an empty segment anywhere else is refused.
    while (at <= decoded.size()) {
        size_t slash = decoded.find('/', at);
        if (slash == std::string::npos) {
            slash = decoded.size();
        }
        const std::string_view segment = std::string_view(decoded).substr(at, slash - at);
        at = slash + 1;
        if (segment.empty()) {
            if (slash == decoded.size()) {
                break;
            }
            return std::nullopt;  // "//"
        }
        // No ".." and no hidden names (".git", ".env" a careless folder might hold).
        if (segment.front() == '.' || segment.find('\\') != std::string_view::npos ||
            segment.find('\0') != std::string_view::npos) {
            return std::nullopt;
        }
        for (const char c : segment) {
            if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) {
                return std::nullopt;
            }
        }
        relative += (relative.empty() ? "" : "/") + std::string(segment);
    }
    // "/" becomes "index.html" and "/a/" becomes "a/index.html", while "/a" stays "a".
    if (relative.empty() || decoded.back() == '/') {
        relative += (relative.empty() ? "" : "/") + std::string("index.html");
    }
    return relative;
}

}  // namespace zavav
