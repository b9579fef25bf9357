#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/random_source.h"
#include "game/room.h"
#include "server/game_sockets.h"
#include "server/limits.h"
#include "server/rate_limits.h"
#include "store/class_store.h"

class QTimer;

namespace zavav {

// The system's cryptographic source, for everything the rooms draw.
class SystemRandom : public RandomSource {
  public:
    uint64_t Next() override;
};

// SHA-256 of a secret, as hexadecimal: what the rooms keep instead of secrets.
std::string Sha256Hex(std::string_view secret);

// The rooms of one server: carries each message to its room and each effect to its
// connections, and stores every record, committed before any reply is sent. The
// rooms decide; this decides only what the server owns: which connection holds
// which seat, who may act as the teacher from where, when a room is idle, when a
// seat is given up, and how long a guesser waits.
class ClassRooms : public QObject, public SocketEvents {
    Q_OBJECT

  public:
    ClassRooms(ClassStore& store, GameSockets& sockets, const ServerDurations& durations,
               size_t perAddress, int keepDays, QObject* parent = nullptr);
    ~ClassRooms() override;

    // The open rooms of the store, rebuilt; returns one line per room that would not
    // rebuild (left as stored).
    std::vector<std::string> Restore();
    // A new room: its code and the teacher's token (shown once), or why not.
    struct NewRoom {
        std::string code;
        std::string token;
        std::string refusal;
    };
    NewRoom Create();
    size_t OpenRooms() const { return m_rooms.size(); }
    std::vector<std::string> Codes() const;
    bool Stalled() const { return !m_stalled.empty(); }

    void Opened(ClientId client, const std::string& address, bool trusted) override;
    void Received(ClientId client, std::string_view text) override;
    void Closed(ClientId client) override;

  private:
    struct Entry;
    struct Connection;
    struct Pending {
        ClientId sender = 0;
        std::string room;
        Effects effects;
    };

    void Dispatch(ClientId client, const ClientMessage& message);
    void Enter(ClientId client, const ClientMessage& message, const std::string& code);
    void Queue(ClientId sender, const std::string& room, Effects effects);
    void Flush();
    void Deliver(const Pending& pending);
    void StoreFailed(const std::string& why, const std::set<std::string>& rooms);
    void Refuse(ClientId client, Refusal refusal, std::string_view detail = {});
    void SendStorage(ClientId client);
    void Sweep();
    std::optional<Room> Load(const std::string& code, std::string& why);

    ClassStore& m_store;
    GameSockets& m_sockets;
    ServerDurations m_durations;
    int m_keepDays;
    SystemRandom m_random;
    FailedJoins m_failedJoins;
    std::map<std::string, std::unique_ptr<Entry>> m_rooms;
    std::unordered_map<ClientId, Connection> m_connections;
    std::vector<Pending> m_pending;
    QTimer* m_flush;
    QTimer* m_sweep;
    std::string m_stalled;  // why storing stopped; empty while it works
};

}  // namespace zavav
