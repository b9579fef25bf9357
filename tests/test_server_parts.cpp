/*
 * Checks the server's parts by calling them directly, without opening a connection: request
 * parsing, path mapping, rate limits, accepted names, QR drawing and command-line options. Parsers
 * are mostly run over tables of good and bad input, where a refusal shows as an empty optional, an
 * error text or an exit value. The rate limits take the current time as an argument, so their
 * tests move through minutes without waiting and give the same result on each run.
 */
#include <gtest/gtest.h>

#include <QHostAddress>
#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "server/http_request.h"
#include "server/limits.h"
#include "server/own_names.h"
#include "server/qr_code.h"
#include "server/rate_limits.h"
#include "server/server_options.h"

namespace zavav {

namespace {

TEST(SiteFilePath, KeepsEveryPathInsideThePagesFolder) {
    // The leading slash and the query are dropped, a path ending in a slash gets index.html, and
    // escapes are decoded before the check, so "/%2E%2E%2Fx" is refused as "/../x". "//etc/passwd"
    // would leave an absolute path once its first slash is gone. Cut-off or non-hex escapes are
    // refused, as are targets that don't begin with a slash.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"/", "index.html"},
        {"/index.html?x=1", "index.html"},
        {"/sub/", "sub/index.html"},
        {"/sub/page.js", "sub/page.js"},
        {"/a%20b.txt", "a b.txt"},
        {"/../etc/passwd", std::nullopt},
        {"/sub/../../x", std::nullopt},
        {"/%2e%2e/x", std::nullopt},
        {"/%2E%2E%2Fx", std::nullopt},
        {"/..%5cx", std::nullopt},
        {"/x%00.html", std::nullopt},
        {"/.hidden", std::nullopt},
        {"//etc/passwd", std::nullopt},
        {"/x%2", std::nullopt},
        {"/x%zz", std::nullopt},
        {"index.html", std::nullopt},
        {"http://host/index.html", std::nullopt},
        {"*", std::nullopt},
    };
    for (const auto& [target, expected] : cases) {
        EXPECT_EQ(SiteFilePath(target), expected) << target;
    }
}

TEST(RequestHead, ReadsWellFormedHeadsOnly) {
    // Header names are looked up regardless of case and values lose the spaces around them, so "
    // websocket " reads as "websocket". A header without a value is still well formed. The target
    // keeps its query until TargetPath cuts it off.
    const std::optional<RequestHead> head = ParseRequestHead(
        "GET /game?x HTTP/1.1\r\nHost: a:1\r\nUpgrade:  websocket \r\nX-Empty:\r\n\r\n");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->method, "GET");
    EXPECT_EQ(head->target, "/game?x");
    EXPECT_EQ(head->Header("host"), "a:1");
    EXPECT_EQ(head->Header("upgrade"), "websocket");
    EXPECT_EQ(TargetPath(head->target), "/game");
    // Each head breaks one rule: the request line's three parts, the version, the colon, the
    // header name, a single Host or the ban on control bytes. "Host" and "host" count as the same
    // header, so that pair is a duplicate.
    for (const char* bad :
         {"GET /\r\n\r\n", "GET / HTTP/1.1 x\r\n\r\n", "GET / HTTP/3\r\n\r\n",
          "GET / HTTP/1.1\r\nNo colon\r\n\r\n", "GET / HTTP/1.1\r\n: v\r\n\r\n",
          "GET / HTTP/1.1\r\nBad Name: v\r\n\r\n", "GET / HTTP/1.1\r\nHost: a\r\nhost: b\r\n\r\n",
          "GET / HTTP/1.1\r\nX: a\x01z\r\n\r\n"}) {
        EXPECT_FALSE(ParseRequestHead(bad)) << bad;
    }
}

TEST(RequestHead, IsCompleteOnlyWithinItsSize) {
    size_t bytes = 0;
    EXPECT_EQ(FindRequestHead("GET / HTTP/1.1\r\n", 100, bytes), HeadProgress::kIncomplete);
    EXPECT_EQ(FindRequestHead("GET / HTTP/1.1\r\n\r\nrest", 100, bytes), HeadProgress::kComplete);
    // 14 bytes of request line plus the 4 of the two CRLFs make 18; the "rest" after the blank
    // line is not counted.
    EXPECT_EQ(bytes, 18u);
    // 100 bytes with no end in sight already fill the limit of 100, so waiting for more could not
    // help. In the next case the end is there, but 97 + 4 = 101 bytes is one too many.
    EXPECT_EQ(FindRequestHead(std::string(100, 'a'), 100, bytes), HeadProgress::kTooLarge);
    EXPECT_EQ(FindRequestHead(std::string(97, 'a') + "\r\n\r\n", 100, bytes),
              HeadProgress::kTooLarge);
    // This is decided on a head that may still be arriving. A space or "?" must follow /game, so
    // /gamer does not match, and neither does a path cut short at /ga.
    EXPECT_TRUE(StartsGameRequest("GET /game HT"));
    EXPECT_TRUE(StartsGameRequest("GET /game?x"));
    EXPECT_FALSE(StartsGameRequest("GET /gamer "));
    EXPECT_FALSE(StartsGameRequest("GET /ga"));
}

TEST(TestDurations, AreReadByNameAndRefusedOtherwise) {
    ServerDurations durations;
    // The result is the error text, so an empty one means that every entry was applied. Durations
    // that are not named keep their defaults, as handshake does below.
    EXPECT_EQ(ApplyTestDurations("silence=400,ping=100", durations), "");
    EXPECT_EQ(durations.silence.count(), 400);
    EXPECT_EQ(durations.ping.count(), 100);
    EXPECT_EQ(durations.handshake.count(), 5000);
    for (const char* bad :
         {"silence", "silence=", "silence=0", "silence=1e3", "nap=10", "ping=10,"}) {
        ServerDurations untouched;
        EXPECT_NE(ApplyTestDurations(bad, untouched), "") << bad;
    }
    EXPECT_TRUE(TestUnlimited("1"));
    EXPECT_FALSE(TestUnlimited(nullptr));
    EXPECT_FALSE(TestUnlimited("yes"));
}

TEST(MessageBucket, TakesABurstThenTheRate) {
    // The bucket starts full. The clock stays at 0 during the burst, so nothing is refilled
    // between the calls.
    MessageBucket bucket(0);
    for (int i = 0; i < kMessageBurst; ++i) {
        EXPECT_TRUE(bucket.Take(0)) << i;
    }
    EXPECT_FALSE(bucket.Take(0));
    // The time in milliseconds in which one message is earned back; at 120 a minute, for example,
    // it would be 500. Exactly one Take succeeds after it, and the next fails at the same moment.
    const int64_t oneMessage = static_cast<int64_t>(60000 / kMessagesPerMinute);
    EXPECT_TRUE(bucket.Take(oneMessage));
    EXPECT_FALSE(bucket.Take(oneMessage));
    // A minute quiet gives back the burst, not more.
    int taken = 0;
    // The time passed in is the same on each turn, so nothing refills during the loop and it ends
    // when the bucket is empty.
    while (bucket.Take(oneMessage + 120000)) {
        ++taken;
    }
    EXPECT_EQ(taken, kMessageBurst);
}

TEST(FailedJoins, EachFailureAfterTheFreeOnesWaitsLongerUpToTheMost) {
    ServerDurations durations;
    FailedJoins joins(durations, kFreeFailedJoins);
    for (size_t i = 0; i < kFreeFailedJoins; ++i) {
        // The delay is asked for before the failure is recorded, so it reflects earlier failures
        // only. That is why the last free attempt still waits 0.
        EXPECT_EQ(joins.DelayFor("a", 0).count(), 0);
        joins.Record("a", 0);
    }
    std::vector<int64_t> delays;
    // The delay grows from one step to two and onwards until it stays at joinDelayMax; the 30
    // rounds have to be enough to reach it.
    for (int i = 0; i < 30; ++i) {
        delays.push_back(joins.DelayFor("a", 0).count());
        joins.Record("a", 0);
    }
    EXPECT_EQ(delays.front(), durations.joinDelayStep.count());
    EXPECT_EQ(delays[1], 2 * durations.joinDelayStep.count());
    EXPECT_EQ(delays.back(), durations.joinDelayMax.count());
    EXPECT_TRUE(std::is_sorted(delays.begin(), delays.end()));
    // Failures are counted per address, so those of "a" cost "b" nothing.
    EXPECT_EQ(joins.DelayFor("b", 0).count(), 0);
    // Out of the window, the failures are forgotten.
    EXPECT_EQ(joins.DelayFor("a", durations.joinWindow.count()).count(), 0);
    // DelayFor already ignores failures exactly one window old. Sweep is what removes their
    // entries, so that the table does not keep addresses with nothing left to count.
    joins.Sweep(durations.joinWindow.count());
    EXPECT_EQ(joins.Addresses(), 0u);
}

TEST(AddressKey, CountsIpv6ByItsSlash64AndMappedIpv4AsIpv4) {
    // An IPv4 client may show up in mapped form on an IPv6 socket and must share one key with its
    // plain form. For IPv6 only the first four groups count: 2001:db8:1:2 is one key whatever
    // follows, and 2001:db8:1:3 is another.
    EXPECT_EQ(AddressKey(QHostAddress("192.168.1.5")), "192.168.1.5");
    EXPECT_EQ(AddressKey(QHostAddress("::ffff:192.168.1.5")), "192.168.1.5");
    EXPECT_EQ(AddressKey(QHostAddress("2001:db8:1:2:aaaa::1")),
              AddressKey(QHostAddress("2001:db8:1:2:bbbb::9")));
    EXPECT_NE(AddressKey(QHostAddress("2001:db8:1:2::1")),
              AddressKey(QHostAddress("2001:db8:1:3::1")));
}

TEST(OwnNames, AreTheListeningAddressLocalhostAndThePort) {
    // The last argument selects https. On a port that is not the scheme's default, a Host without
    // the port is refused.
    const OwnNames names(QHostAddress("127.0.0.1"), 8765, false);
    EXPECT_TRUE(names.HostAllowed("127.0.0.1:8765"));
    EXPECT_TRUE(names.HostAllowed("LocalHost:8765"));
    EXPECT_TRUE(names.HostAllowed("[::1]:8765"));
    EXPECT_FALSE(names.HostAllowed("127.0.0.1"));
    EXPECT_FALSE(names.HostAllowed("evil.example:8765"));
    EXPECT_TRUE(names.OriginAllowed("http://localhost:8765"));
    // An origin is compared as a whole, scheme included, and has no path, so even a trailing slash
    // makes it a different string.
    EXPECT_FALSE(names.OriginAllowed("https://localhost:8765"));
    EXPECT_FALSE(names.OriginAllowed("http://localhost:8765/"));
    EXPECT_EQ(names.PublicBase(), "http://127.0.0.1:8765");
    // 443 is the default port of https, which clients leave out of Host and Origin, so the names
    // must also be accepted without it.
    const OwnNames secure(QHostAddress("127.0.0.1"), 443, true);
    EXPECT_TRUE(secure.HostAllowed("localhost"));
    EXPECT_TRUE(secure.OriginAllowed("https://localhost"));
}

TEST(QrCode, DrawsTheJoinAddressForATerminalAndAsSvg) {
    const QrModules qr = EncodeQr("http://192.168.1.5:8765/#join=7KQ2MX");
    // A QR code is 17 + 4 × version modules wide, so the smallest is 21, and version 3, for
    // example, is 29.
    ASSERT_GE(qr.size, 21);
    EXPECT_EQ((qr.size - 17) % 4, 0);
    // The finder pattern's corner and its white ring.
    EXPECT_TRUE(qr.At(0, 0));
    EXPECT_FALSE(qr.At(1, 1));
    const std::string text = QrTerminalText(qr);
    // One line of text holds two rows of modules, and 4 rows of border are added in all. The extra
    // 1 rounds an odd count up: size 29 gives 33 rows and 17 lines.
    EXPECT_EQ(static_cast<int>(std::count(text.begin(), text.end(), '\n')), (qr.size + 4 + 1) / 2);
    const std::string svg = QrSvg(qr);
    EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    // The drawing has a margin of 4 modules, so the dark module at (0, 0) becomes a unit square at
    // 4,4.
    EXPECT_NE(svg.find("M4 4h1v1h-1z"), std::string::npos);
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
}

TEST(ServerOptions, RefuseBadArgumentsInOneLine) {
    const std::vector<std::vector<const char*>> bad = {
        {"--port", "65536"},  {"--port", "x"},         {"--per-address", "0"},
        {"--keep-days", "0"}, {"--tls-cert", "c.pem"}, {"--bogus"},
        {"--port"},
    };
    for (const auto& arguments : bad) {
        // The first entry stands for the program name. No null pointer ends the list, so the
        // parser has to stop at the count it is given.
        std::vector<const char*> argv = {"zavav-server"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const auto parsed =
            ParseServerOptions(static_cast<int>(argv.size()), argv.data(), UiLanguage::kEnglish);
        // This must be an ASSERT, since std::get on the other alternative would throw.
        ASSERT_TRUE(std::holds_alternative<ServerExit>(parsed)) << arguments[0];
        const ServerExit& exit = std::get<ServerExit>(parsed);
        EXPECT_EQ(exit.status, 2);
        EXPECT_TRUE(exit.text.starts_with("zavav-server: "));
        EXPECT_EQ(std::count(exit.text.begin(), exit.text.end(), '\n'), 1) << exit.text;
    }
    // What the user typed comes back escaped and cut, in the interface language.
    const std::string escape = "--port=\033]0;PWNED\007x";
    const std::string huge = "--per-address=" + std::string(100000, 'a');
    for (const UiLanguage language : {UiLanguage::kEnglish, UiLanguage::kJapanese}) {
        for (const std::string& typed : {escape, huge, std::string("--bogus")}) {
            const char* argv[] = {"zavav-server", typed.c_str()};
            const auto refused = ParseServerOptions(2, argv, language);
            ASSERT_TRUE(std::holds_alternative<ServerExit>(refused));
            const std::string& text = std::get<ServerExit>(refused).text;
            EXPECT_EQ(text.find('\033'), std::string::npos) << text;
            EXPECT_EQ(text.find('\007'), std::string::npos) << text;
            // The typed value is 100000 characters long in one case, so this bound holds only if
            // the message cuts it.
            EXPECT_LT(text.size(), 1000u);
            if (language == UiLanguage::kJapanese) {
                // Japanese text: bytes beyond ASCII.
                EXPECT_TRUE(std::any_of(text.begin(), text.end(),
                                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
                    << text;
            }
        }
    }
    // Port 0 is valid and asks the system for a free port. The 7 passed below must match the
    // number of entries here.
    const char* good[] = {"zavav-server",  "--listen", "0.0.0.0", "--port", "0",
                          "--per-address", "40"};
    const auto parsed = ParseServerOptions(7, good, UiLanguage::kEnglish);
    ASSERT_TRUE(std::holds_alternative<ServerOptions>(parsed));
    EXPECT_EQ(std::get<ServerOptions>(parsed).perAddress, 40u);
    EXPECT_EQ(std::get<ServerOptions>(parsed).port, 0);
}

}  // namespace

}  // namespace zavav
