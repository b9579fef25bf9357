/*
 * Starts a server on a small folder of files and checks its raw HTTP answers: statuses, headers,
 * accepted Host names, the size limit of a request head and the time allowed to send one. The
 * fixture writes the folder before each test; the test then starts its own server from it and must
 * see it started before it uses the port. Requests are plain strings sent to that port, so
 * malformed ones go out as easily as good ones, and answers are judged by searching their text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "server/limits.h"
#include "tests/server_harness.h"
#include "tests/temp_folder.h"

namespace zavav {

namespace {

class ServerHttp : public TempFolder {
  protected:
    // The base set-up has to come first, because everything below is created under dir.
    void SetUp() override {
        TempFolder::SetUp();
        std::filesystem::create_directories(dir / "site" / "sub");
        Write("site/index.html", "<!doctype html><title>page</title>");
        // The length must be given: the bytes begin with NUL, so a string built from the bare
        // literal would end up empty instead of holding the 8-byte WebAssembly header.
        Write("site/zavav.wasm", std::string("\0asm\1\0\0\0", 8));
        Write("site/dashboard.html", "<!doctype html><title>dashboard</title>");
        Write("site/sub/page.js", "1;");
        // This file lies beside site, not in it, and link.txt inside the folder points to it. Its
        // text therefore marks any answer that reached beyond the pages folder.
        Write("outside.txt", "not for the class");
        std::filesystem::create_symlink(dir / "outside.txt", dir / "site" / "link.txt");
    }
    ServerProcess::Settings Settings(const std::string& durations = "") {
        return {Path("classes.sqlite"), Path("site"), {}, durations, false};
    }
};

// Builds a whole request head. Each line in extra must bring its own CRLF, since the blank line
// that ends the head is appended directly after it.
std::string Get(const std::string& target, const std::string& host,
                const std::string& method = "GET", const std::string& extra = "") {
    return method + " " + target + " HTTP/1.1\r\nHost: " + host + "\r\n" + extra + "\r\n";
}

struct HttpCase {
    const char* name;
    std::string method;
    std::string target;
    int status;
    const char* contentType;  // nullptr: not checked
};

TEST_F(ServerHttp, AnswersEachRequestWithItsStatusAndHeaders) {
    ServerProcess server(Settings());
    ASSERT_TRUE(server.started) << server.Errors();
    const std::string host = "127.0.0.1:" + std::to_string(server.port);
    // Escapes are decoded once: %2e%2e becomes "..", while %252e%252e becomes the literal name
    // "%2e%2e", which does not exist here. Paths that lead outside expect 404, the same status as
    // a missing file, so the status does not tell the two apart.
    const HttpCase cases[] = {
        {"the page", "GET", "/", 200, "text/html; charset=utf-8"},
        {"its module", "GET", "/zavav.wasm", 200, "application/wasm"},
        {"a script in a folder", "GET", "/sub/page.js", 200, "text/javascript; charset=utf-8"},
        {"a query is not a path", "GET", "/index.html?x=1", 200, nullptr},
        {"HEAD", "HEAD", "/", 200, "text/html; charset=utf-8"},
        {"POST", "POST", "/", 405, nullptr},
        {"PUT", "PUT", "/index.html", 405, nullptr},
        {"OPTIONS", "OPTIONS", "/", 405, nullptr},
        {"missing", "GET", "/nothing.html", 404, nullptr},
        {"dot dot", "GET", "/../outside.txt", 404, nullptr},
        {"dot dot in a folder", "GET", "/sub/../../outside.txt", 404, nullptr},
        {"encoded dot dot", "GET", "/%2e%2e/outside.txt", 404, nullptr},
        {"encoded slash", "GET", "/..%2foutside.txt", 404, nullptr},
        {"encoded backslash", "GET", "/..%5coutside.txt", 404, nullptr},
        {"double encoded", "GET", "/%252e%252e/outside.txt", 404, nullptr},
        {"a NUL", "GET", "/index.html%00.png", 404, nullptr},
        {"a link out of the folder", "GET", "/link.txt", 404, nullptr},
        {"a hidden name", "GET", "/.git/config", 404, nullptr},
        {"an absolute form", "GET", "http://evil.example/index.html", 404, nullptr},
        {"the game without an upgrade", "GET", "/game", 426, nullptr},
        {"a QR code of any well-formed code", "GET", "/qr/ABCDEF.svg", 200, "image/svg+xml"},
        {"a QR code of a code with a confusable", "GET", "/qr/ABCDE0.svg", 404, nullptr},
    };
    for (const HttpCase& c : cases) {
        // The checks below don't stop at a failure, so the trace is what ties each message to its
        // row.
        SCOPED_TRACE(c.name);
        const std::string answer = RawRequest(server.port, Get(c.target, host, c.method));
        EXPECT_EQ(StatusOf(answer), c.status) << answer.substr(0, 200);
        if (c.contentType != nullptr) {
            // Matching up to the CRLF compares the whole value: a bare "text/html" would not pass
            // for "text/html; charset=utf-8".
            EXPECT_NE(answer.find(std::string("Content-Type: ") + c.contentType + "\r\n"),
                      std::string::npos);
        }
        // These headers are expected whatever the status, on 404, 405 and 426 as well as on 200.
        EXPECT_NE(answer.find("X-Content-Type-Options: nosniff\r\n"), std::string::npos);
        EXPECT_NE(answer.find("Referrer-Policy: no-referrer\r\n"), std::string::npos);
        EXPECT_NE(answer.find("frame-ancestors 'none'"), std::string::npos);
        EXPECT_EQ(answer.find("not for the class"), std::string::npos);
        // A HEAD answer must stop at the blank line after its headers; a body sent after it would
        // make this fail.
        if (c.method == "HEAD") {
            EXPECT_TRUE(answer.ends_with("\r\n\r\n"));
        }
    }
}

TEST_F(ServerHttp, ThePolicyIsItsOwnOriginWithTheModuleAndTheDashboardIsNeverStored) {
    ServerProcess server(Settings());
    ASSERT_TRUE(server.started) << server.Errors();
    const std::string host = "127.0.0.1:" + std::to_string(server.port);
    const std::string page = RawRequest(server.port, Get("/", host));
    // The policy names the WebSocket address with the server's actual port, so it can't be a fixed
    // string. 'wasm-unsafe-eval' lets the page compile its module without also allowing eval of
    // script text.
    EXPECT_NE(page.find("Content-Security-Policy: default-src 'self'; script-src 'self' "
                        "'wasm-unsafe-eval'; connect-src 'self' ws://" +
                        host + ";"),
              std::string::npos)
        << page;
    EXPECT_EQ(page.find("Cache-Control: no-store"), std::string::npos);
    const std::string dashboard = RawRequest(server.port, Get("/dashboard.html", host));
    EXPECT_EQ(StatusOf(dashboard), 200);
    EXPECT_NE(dashboard.find("Cache-Control: no-store\r\n"), std::string::npos);
}

TEST_F(ServerHttp, AnswersOnlyToItsOwnNames) {
    ServerProcess server(Settings());
    ASSERT_TRUE(server.started) << server.Errors();
    const std::string port = std::to_string(server.port);
    for (const std::string& host :
         std::vector<std::string>{"127.0.0.1:" + port, "localhost:" + port, "LOCALHOST:" + port}) {
        EXPECT_EQ(StatusOf(RawRequest(server.port, Get("/", host))), 200) << host;
    }
    // A rebound name, the right name on another port, none at all, and two of them.
    for (const std::string& host :
         std::vector<std::string>{"attacker.example:" + port, "127.0.0.1:1", "", "127.0.0.1"}) {
        EXPECT_EQ(StatusOf(RawRequest(server.port, Get("/", host))), 421) << host;
    }
    // The first Host is right, yet the answer is 400 rather than 421: a repeated Host makes the
    // head itself malformed, whichever names it carries.
    EXPECT_EQ(StatusOf(RawRequest(server.port, "GET / HTTP/1.1\r\nHost: 127.0.0.1:" + port +
                                                   "\r\nHost: attacker.example\r\n\r\n")),
              400);
}

TEST_F(ServerHttp, RefusesOversizedAndMalformedHeads) {
    ServerProcess server(Settings());
    ASSERT_TRUE(server.started) << server.Errors();
    const std::string host = "127.0.0.1:" + std::to_string(server.port);
    // The filler value alone is as long as the limit, so the request line and the other header are
    // sure to push the head past it.
    const std::string large = "X-Filler: " + std::string(kMaxRequestHeadBytes, 'a') + "\r\n";
    EXPECT_EQ(StatusOf(RawRequest(server.port, Get("/", host, "GET", large))), 431);
    EXPECT_EQ(StatusOf(RawRequest(server.port, "GET /\r\n\r\n")), 400);
    EXPECT_EQ(StatusOf(RawRequest(server.port, "GET / HTTP/2.0\r\nHost: " + host + "\r\n\r\n")),
              400);
    EXPECT_EQ(StatusOf(RawRequest(server.port, "G\x01T / HTTP/1.1\r\nHost: " + host + "\r\n\r\n")),
              400);
}

TEST_F(ServerHttp, ASlowHeadIsClosedWhenItsTimeIsUp) {
    ServerProcess server(Settings("request-head=300,handshake=200"));
    ASSERT_TRUE(server.started) << server.Errors();
    // Neither head is complete: the first stops inside a header line, the second after a full line
    // but before the blank one. The second asks for /game, so both kinds of request are covered.
    for (const std::string& start :
         std::vector<std::string>{"GET / HTTP/1.1\r\nHost: x", "GET /game HTTP/1.1\r\n"}) {
        QTcpSocket socket;
        socket.connectToHost("127.0.0.1", server.port);
        ASSERT_TRUE(socket.waitForConnected(kPatienceMs));
        socket.write(start.data(), static_cast<qint64>(start.size()));
        std::string answer;
        // Each poll gathers what has arrived and then looks for the server's close. The read after
        // the loop takes anything left, so the status is judged on the full answer.
        ASSERT_TRUE(WaitFor([&] {
            answer += socket.readAll().toStdString();
            return socket.state() == QAbstractSocket::UnconnectedState;
        }));
        answer += socket.readAll().toStdString();
        EXPECT_EQ(StatusOf(answer), 408) << start;
    }
}

}  // namespace

}  // namespace zavav
