/*
 * Works out, once, every Host value the server accepts, then answers the Host and Origin checks by
 * looking up lower-cased strings in that set. Names are paired with the port in the constructor,
 * so an address the machine gains later is not accepted until a restart. AddressKey stands apart
 * and gives the key under which connections are counted.
 */
#include "server/own_names.h"

#include <QHostInfo>
#include <QNetworkInterface>
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "server/limits.h"

namespace zavav {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string HostName(const QHostAddress& address) {
    QHostAddress plain = address;
    plain.setScopeId(QString());
    bool isV4 = false;
    const quint32 v4 = plain.toIPv4Address(&isV4);
    if (isV4) {
        return QHostAddress(v4).toString().toStdString();
    }
    std::string bracketed = plain.toString().toStdString();
    bracketed.insert(bracketed.begin(), '[');
    bracketed.push_back(']');
    return bracketed;
}

}  // namespace

std::string AddressKey(const QHostAddress& address) {
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    if (isV4) {
        return QHostAddress(v4).toString().toStdString();
    }
    Q_IPV6ADDR bytes = address.toIPv6Address();
    // Clears whole bytes, so the prefix must be a multiple of 8. With 64 bits, bytes 8 to 15
    // become zero: 2001:db8:1:2:3:4:5:6 counts as "2001:db8:1:2::/64".
    for (int i = kIpv6PrefixBits / 8; i < 16; ++i) {
        bytes[i] = 0;
    }
    return QHostAddress(bytes).toString().toStdString() + "/" + std::to_string(kIpv6PrefixBits);
}

OwnNames::OwnNames(const QHostAddress& listen, quint16 port, bool tls)
    : m_scheme(tls ? "https" : "http") {
    std::set<std::string> names = {"localhost"};
    const bool any = listen == QHostAddress::Any || listen == QHostAddress::AnyIPv4 ||
                     listen == QHostAddress::AnyIPv6;
    QHostAddress reachable = listen;
    if (any) {
        for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
            names.insert(HostName(address));
            const bool usable = !address.isLoopback() && !address.isLinkLocal() &&
                                address.protocol() == QAbstractSocket::IPv4Protocol;
            if (usable && (reachable == listen)) {
                reachable = address;
            }
        }
        if (reachable == listen) {
            reachable = QHostAddress(QHostAddress::LocalHost);
        }
    } else {
        names.insert(HostName(listen));
    }
    if (listen.isLoopback() || any) {
        names.insert("127.0.0.1");
        names.insert("[::1]");
    }
    const std::string machine = Lower(QHostInfo::localHostName().toStdString());
    if (!machine.empty()) {
        names.insert(machine);
        names.insert(machine + ".local");
    }
    // Browsers leave a scheme's default port out of Host. With TLS on 443 both "localhost:443" and
    // "localhost" pass; on 8080 only "localhost:8080" does.
    const bool defaultPort = port == (tls ? 443 : 80);
    for (const std::string& name : names) {
        m_hosts.insert(name + ":" + std::to_string(port));
        if (defaultPort) {
            m_hosts.insert(name);
        }
    }
    m_publicBase =
        QString::fromStdString(m_scheme + "://" + HostName(reachable) + ":" + std::to_string(port));
}

bool OwnNames::HostAllowed(std::string_view host) const {
    return m_hosts.contains(Lower(host));
}

bool OwnNames::OriginAllowed(std::string_view origin) const {
    const std::string lower = Lower(origin);
    const std::string prefix = m_scheme + "://";
    // The rest must match a host exactly, so another scheme, a trailing path or the origin "null"
    // fails.
    return lower.starts_with(prefix) && m_hosts.contains(lower.substr(prefix.size()));
}

QString OwnNames::PublicBase() const {
    return m_publicBase;
}

std::string OwnNames::OriginOf(std::string_view host) const {
    return m_scheme + "://" + Lower(host);
}

}  // namespace zavav
