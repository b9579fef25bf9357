#pragma once

#include <QHostAddress>
#include <QString>
#include <optional>
#include <string>

#include "server/own_names.h"

namespace zavav {

// The addresses the server hands out: a room's join address (printed, and in its QR
// code), and its dashboard's, which carries the teacher's token in its fragment so
// that it never reaches a server, a log or a referrer.
class RoomAddresses {
  public:
    RoomAddresses(std::string publicBase, std::string dashboardBase)
        : m_public(std::move(publicBase)), m_dashboard(std::move(dashboardBase)) {}

    std::string Join(const std::string& code) const { return m_public + "/#join=" + code; }
    std::string Dashboard(const std::string& code, const std::string& token) const {
        return m_dashboard + "/dashboard.html#room=" + code + "&token=" + token;
    }

  private:
    std::string m_public;
    std::string m_dashboard;
};

// The dashboard is opened on the server's own machine: through loopback when the
// server listens there too, so that its connection counts as this machine's.
QString DashboardBase(const QHostAddress& listen, const OwnNames& names);

// The room code of a QR code's path ("qr/7KQ2MX.svg"), or nothing. Any well-formed
// code gets its image, so that the path tells nobody which rooms are open.
std::optional<std::string> QrCodeOfPath(const std::string& path);

}  // namespace zavav
