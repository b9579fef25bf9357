#pragma once

#include <QHostAddress>
#include <QString>
#include <set>
#include <string>
#include <string_view>

namespace zavav {

// The names this server answers to, for the Host and Origin checks: a page that a
// rebound name brought to this address names another host and gets nothing.
class OwnNames {
  public:
    OwnNames(const QHostAddress& listen, quint16 port, bool tls);

    bool HostAllowed(std::string_view host) const;
    // The WebSocket's Origin: this server's own scheme and one of its names.
    bool OriginAllowed(std::string_view origin) const;
    // The address pupils type or scan: the listening address, or for all addresses
    // the first one the class's network can reach.
    QString PublicBase() const;
    // The origin of a request whose Host passed, for the answer's policy.
    std::string OriginOf(std::string_view host) const;

  private:
    std::set<std::string> m_hosts;  // lower case, with the port (and bare on the default one)
    std::string m_scheme;
    QString m_publicBase;
};

// An address as the connection limits count it: IPv4 whole, IPv6 by its /64 (an
// IPv4 address mapped into IPv6 counts as the IPv4 one).
std::string AddressKey(const QHostAddress& address);

}  // namespace zavav
