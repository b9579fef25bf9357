#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zavav {

// A request's first line and headers, as read from the connection before anything
// is answered.
struct RequestHead {
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case

    // The value of the header `lowerName`; empty when absent. A header given twice
    // is refused by the reader, so there is one answer.
    std::string Header(std::string_view lowerName) const;
};

enum class HeadProgress { kIncomplete, kComplete, kTooLarge };

// Whether `buffered` (what the connection sent so far) holds a whole request head
// within `maxBytes`; on kComplete, `headBytes` is its length with the blank line.
HeadProgress FindRequestHead(std::string_view buffered, size_t maxBytes, size_t& headBytes);

// Whether the first line already names the game's WebSocket path, before the head
// is complete (so that its shorter handshake limit applies from the start).
bool StartsGameRequest(std::string_view buffered);

// The head's fields, or nothing when it is not a well-formed HTTP/1.1 or 1.0 request.
std::optional<RequestHead> ParseRequestHead(std::string_view head);

// The path of the page's file that `target` names, relative to the page's folder,
// with index.html for a folder; nothing for a target that is not a plain path or
// that would leave the folder, encoded or not (.., a NUL, a backslash, a hidden name).
std::optional<std::string> SiteFilePath(std::string_view target);

// The target's path without its query: "/game" for "/game?x".
std::string_view TargetPath(std::string_view target);

}  // namespace zavav
