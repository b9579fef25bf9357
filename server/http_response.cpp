/*
 * Builds the text of HTTP answers: a status line, a fixed set of security headers and, for short
 * plain-text answers, the body. StatusResponse goes through ResponseHead, so error answers carry
 * the same headers as files do. Nothing is sent from here; callers get a string, and for a file
 * they add the body themselves.
 */
#include "server/http_response.h"

#include <utility>

namespace zavav {

// Matches endings case-sensitively, so "app.js.map" is JSON and "A.PNG" falls through to the
// default. Every answer forbids sniffing, so browsers hold to this type: a script ending missing
// from the table would not run as a script.
std::string_view MimeType(std::string_view path) {
    static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".json", "application/json"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"},
        {".csv", "text/csv; charset=utf-8"},
        {".woff2", "font/woff2"},
        {".map", "application/json"},
    };
    for (const auto& [ending, type] : kTypes) {
        if (path.ends_with(ending)) {
            return type;
        }
    }
    return "application/octet-stream";
}

// A status without a case here still gets a valid line, with the reason "Error".
std::string_view StatusReason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 421:
            return "Misdirected Request";
        case 426:
            return "Upgrade Required";
        case 429:
            return "Too Many Requests";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Error";
    }
}

// contentLength must be the exact size of the body in bytes, also when the body is left out for
// HEAD.
std::string ResponseHead(int status, std::string_view contentType, size_t contentLength,
                         std::string_view origin, bool noStore) {
    std::string head =
        "HTTP/1.1 " + std::to_string(status) + ' ' + std::string(StatusReason(status)) + "\r\n";
    head += "Content-Type: " + std::string(contentType) + "\r\n";
    head += "Content-Length: " + std::to_string(contentLength) + "\r\n";
    head += "X-Content-Type-Options: nosniff\r\n";
    // Its own origin only; the module needs 'wasm-unsafe-eval' to compile, the
    // favicon is drawn into a data: address, and the game's socket is named with its
    // scheme for browsers whose 'self' leaves ws: out.
    std::string connect = "'self'";
    if (origin.starts_with("http://")) {
        connect += " ws://" + std::string(origin.substr(7));
    } else if (origin.starts_with("https://")) {
        connect += " wss://" + std::string(origin.substr(8));
    }
    head +=
        "Content-Security-Policy: default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; "
        "connect-src " +
        connect +
        "; img-src 'self' data: blob:; object-src 'none'; "
        "base-uri 'none'; form-action 'none'; frame-ancestors 'none'\r\n";
    head += "Referrer-Policy: no-referrer\r\n";
    head += "X-Frame-Options: DENY\r\n";
    // With no-cache a browser may keep a copy but must ask again before using it; no-store forbids
    // keeping one.
    head += noStore ? "Cache-Control: no-store\r\n" : "Cache-Control: no-cache\r\n";
    // HTTP requires a 405 answer to list the methods that are allowed.
    if (status == 405) {
        head += "Allow: GET, HEAD\r\n";
    }
    // The empty line ends the head, so a new header must be added above this one.
    head += "Connection: close\r\n\r\n";
    return head;
}

std::string StatusResponse(int status, std::string_view text, bool withBody,
                           std::string_view origin) {
    // The line break is part of the body and counted in its length: "Not Found" is announced as 10
    // bytes, whether or not the body follows.
    const std::string body = std::string(text) + '\n';
    return ResponseHead(status, "text/plain; charset=utf-8", body.size(), origin, true) +
           (withBody ? body : "");
}

}  // namespace zavav
