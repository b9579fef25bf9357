/*
 * Holds two limits that work from times the caller passes in, in milliseconds. MessageBucket
 * refills a token count from the time since its last call and spends one token per accepted
 * message. FailedJoins keeps a queue of failure times per address and turns its length into a
 * delay. Record and DelayFor expire the one address they are given; Sweep goes through the whole
 * map and erases the empty queues.
 */
#include "server/rate_limits.h"

#include <algorithm>

namespace zavav {

bool MessageBucket::Take(int64_t nowMs) {
    // A clock that steps back counts as no time passed, so a refill cannot lower the tokens.
    const int64_t elapsed = std::max<int64_t>(0, nowMs - m_lastMs);
    m_lastMs = nowMs;
    m_tokens = std::min(kMessageBurst,
                        m_tokens + static_cast<double>(elapsed) * kMessagesPerMinute / 60000.0);
    if (m_tokens < 1) {
        return false;
    }
    m_tokens -= 1;
    return true;
}

void FailedJoins::Expire(std::deque<int64_t>& times, int64_t nowMs) const {
    // Looks at the front alone, so times must be recorded in ascending order. A failure exactly
    // joinWindow old is already out.
    while (!times.empty() && nowMs - times.front() >= m_durations.joinWindow.count()) {
        times.pop_front();
    }
}

void FailedJoins::Record(const std::string& address, int64_t nowMs) {
    std::deque<int64_t>& times = m_failures[address];
    Expire(times, nowMs);
    times.push_back(nowMs);
    // Beyond the count that reaches the longest delay, older failures change nothing.
    const size_t enough =
        m_free +
        static_cast<size_t>(m_durations.joinDelayMax.count() /
                            std::max<int64_t>(1, m_durations.joinDelayStep.count())) +
        1;
    while (times.size() > enough) {
        times.pop_front();
    }
}

Milliseconds FailedJoins::DelayFor(const std::string& address, int64_t nowMs) {
    const auto found = m_failures.find(address);
    if (found == m_failures.end()) {
        return Milliseconds(0);
    }
    Expire(found->second, nowMs);
    const size_t failures = found->second.size();
    if (failures < m_free) {
        return Milliseconds(0);
    }
    // The failure that reaches m_free already costs a step: with m_free 5, five failures wait one
    // step and seven wait three.
    const auto beyond = static_cast<int64_t>(failures - m_free + 1);
    return std::min(m_durations.joinDelayMax, m_durations.joinDelayStep * beyond);
}

void FailedJoins::Sweep(int64_t nowMs) {
    for (auto it = m_failures.begin(); it != m_failures.end();) {
        Expire(it->second, nowMs);
        it = it->second.empty() ? m_failures.erase(it) : std::next(it);
    }
}

}  // namespace zavav
