#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "server/limits.h"

namespace zavav {

// The connections open now, in all and per address (AddressKey), kept in memory only.
// The listener counts a connection from its accept; a WebSocket keeps its count until
// it closes.
class ConnectionCounts {
  public:
    ConnectionCounts(size_t perAddress, bool unlimited)
        : m_perAddress(unlimited ? kMaxConnections : perAddress) {}

    enum class Admission { kAdmitted, kServerFull, kAddressFull };
    Admission Admit(const std::string& address) {
        if (m_total >= kMaxConnections) {
            return Admission::kServerFull;
        }
        size_t& count = m_counts[address];
        if (count >= m_perAddress) {
            if (count == 0) {
                m_counts.erase(address);
            }
            return Admission::kAddressFull;
        }
        ++count;
        ++m_total;
        return Admission::kAdmitted;
    }
    void Release(const std::string& address) {
        const auto found = m_counts.find(address);
        if (found == m_counts.end()) {
            return;
        }
        --m_total;
        if (--found->second == 0) {
            m_counts.erase(found);
        }
    }
    size_t Total() const { return m_total; }

  private:
    size_t m_perAddress;
    size_t m_total = 0;
    std::unordered_map<std::string, size_t> m_counts;
};

}  // namespace zavav
