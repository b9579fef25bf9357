/*
 * Picks the base address for the dashboard and extracts a room code from the path of a QR image.
 */
#include "server/room_addresses.h"

#include "game/codes.h"

namespace zavav {

QString DashboardBase(const QHostAddress& listen, const OwnNames& names) {
    const bool any = listen == QHostAddress::Any || listen == QHostAddress::AnyIPv4 ||
                     listen == QHostAddress::AnyIPv6;
    if (!any) {
        return names.PublicBase();
    }
    QString base = names.PublicBase();
    const qsizetype port = base.lastIndexOf(':');
    const qsizetype scheme = base.indexOf("://");
    return base.left(scheme + 3) + "127.0.0.1" + base.mid(port);
}

std::optional<std::string> QrCodeOfPath(const std::string& path) {
    constexpr std::string_view prefix = "qr/";
    constexpr std::string_view suffix = ".svg";
    if (!path.starts_with(prefix) || !path.ends_with(suffix)) {
        return std::nullopt;
    }
    // Prefix and suffix cannot overlap, so the subtraction never goes below zero; "qr/.svg" hands
    // on an empty code.
    const CodeReading reading = ReadRoomCode(
        std::string_view(path).substr(prefix.size(), path.size() - prefix.size() - suffix.size()));
    if (reading.problem) {
        return std::nullopt;
    }
    return reading.code;
}

}  // namespace zavav
