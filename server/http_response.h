#pragma once

#include <string>
#include <string_view>

namespace zavav {

// The dashboard's page: never cached, since it is opened with a teacher's token in
// its address.
inline constexpr std::string_view kDashboardFile = "dashboard.html";

// The Content-Type for a file of the page, by its name's ending.
std::string_view MimeType(std::string_view path);

// The status line and headers of an answer, with the security headers every answer
// carries. `origin` is the server's own origin as the client named it
// ("http://192.168.1.5:8765"), for the policy's WebSocket address.
std::string ResponseHead(int status, std::string_view contentType, size_t contentLength,
                         std::string_view origin, bool noStore);

// A whole answer that only says what went wrong, in one line of plain text; its body
// left out for HEAD.
std::string StatusResponse(int status, std::string_view text, bool withBody,
                           std::string_view origin = "");

std::string_view StatusReason(int status);

}  // namespace zavav
