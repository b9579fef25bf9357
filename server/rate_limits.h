#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

#include "server/limits.h"

namespace zavav {

// Messages on one connection: kMessageBurst at once, then kMessagesPerMinute.
class MessageBucket {
  public:
    explicit MessageBucket(int64_t nowMs) : m_lastMs(nowMs) {}
    // Whether a message arriving at `nowMs` is within the limit; takes its token.
    bool Take(int64_t nowMs);

  private:
    double m_tokens = kMessageBurst;
    int64_t m_lastMs;
};

// Failed joins per address over a sliding window: how long the next join from an
// address waits. Nobody is refused, so a class behind one address always gets in.
class FailedJoins {
  public:
    FailedJoins(const ServerDurations& durations, size_t freeFailures)
        : m_durations(durations), m_free(freeFailures) {}

    void Record(const std::string& address, int64_t nowMs);
    Milliseconds DelayFor(const std::string& address, int64_t nowMs);
    // Forgets addresses whose failures all left the window.
    void Sweep(int64_t nowMs);
    size_t Addresses() const { return m_failures.size(); }

  private:
    void Expire(std::deque<int64_t>& times, int64_t nowMs) const;

    ServerDurations m_durations;
    size_t m_free;
    std::unordered_map<std::string, std::deque<int64_t>> m_failures;
};

}  // namespace zavav
