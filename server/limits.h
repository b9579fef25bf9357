#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace zavav {

// What one server lets in, and how long it waits. The sizes and counts are fixed;
// the durations are in ServerDurations, so that a test can shorten them by name.
// (The 64 players a room takes are the room's own rule, game/room.h.)
inline constexpr size_t kMaxRooms = 16;
inline constexpr size_t kMaxConnections = 256;
inline constexpr size_t kDefaultPerAddress = 8;
inline constexpr size_t kMaxPerAddress = kMaxConnections;

// A message before the connection has shown a teacher's token, and after.
inline constexpr size_t kMaxPlayerMessageBytes = 4 * 1024;
inline constexpr size_t kMaxTeacherMessageBytes = 64 * 1024;
inline constexpr size_t kMaxRequestHeadBytes = 8 * 1024;

// 100 messages a minute on one connection, of which 20 may come at once.
inline constexpr double kMessagesPerMinute = 100;
inline constexpr double kMessageBurst = 20;

// Failed joins from one address: the first ten within the window cost nothing; each
// one after waits longer, up to the longest delay. --per-address scales the ten as
// it scales the connections (a school behind one address has more pupils typing).
inline constexpr size_t kFreeFailedJoins = 10;
// An IPv6 client is counted by its /64, which one household or phone usually holds whole.
inline constexpr int kIpv6PrefixBits = 64;

// Rooms: idle this long, a room closes to players; results stay this many days.
inline constexpr int kDefaultKeepDays = 30;
inline constexpr int kMaxKeepDays = 3650;

using Milliseconds = std::chrono::milliseconds;

struct ServerDurations {
    Milliseconds handshake{5000};        // from connecting to a WebSocket's upgrade
    Milliseconds requestHead{10000};     // from connecting to a request's last header
    Milliseconds ping{30000};            // between pings to an open WebSocket
    Milliseconds silence{60000};         // without a frame or pong before a drop
    Milliseconds joinWindow{600000};     // failed joins counted over this window
    Milliseconds joinDelayStep{250};     // added per failed join beyond the free ones
    Milliseconds joinDelayMax{4000};     // the longest a join waits
    Milliseconds roomIdle{3 * 3600000};  // idle this long, a room closes to players
    Milliseconds away{600000};           // a seat without a connection this long is given up
};

// The durations, shortened where the test-only environment setting
// ZAVAV_SERVER_TEST_DURATIONS names them ("silence=400,ping=100", milliseconds).
// Returns an empty string, or why the setting was refused.
std::string ApplyTestDurations(const char* setting, ServerDurations& durations);

// Whether the test-only setting ZAVAV_SERVER_TEST_UNLIMITED=1 lifts the per-address
// and rate limits, for the benchmark's 200 clients on one loopback address.
bool TestUnlimited(const char* setting);

}  // namespace zavav
