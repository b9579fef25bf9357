/*
 * Connects the players' and teachers' sockets with the rooms they are in and with the store that
 * keeps each room's records. A message goes from Received through Dispatch, or Enter for a
 * newcomer, to its Room, whose effects Queue collects. Flush then writes the records of all queued
 * effects in one transaction and hands the messages to Deliver after the commit. Connections and
 * room entries refer to each other by id and code, so both sides must be updated together. Once
 * storing fails, m_stalled stays set and blocks new rooms and joins.
 */
#include "server/class_rooms.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <variant>

#include "game/codes.h"
#include "game/protocol.h"
#include "game/records.h"
#include "server/listener.h"

namespace zavav {

namespace {

// Close codes of the server's own, beside the room's refusals.
constexpr auto kCloseSeatTaken = static_cast<QWebSocketProtocol::CloseCode>(4007);
// Sent when a room gives up a seat that is still connected. The WebSocket protocol leaves the
// codes 4000 to 4999 to applications.
constexpr auto kCloseRemoved = static_cast<QWebSocketProtocol::CloseCode>(4010);
// Codes drawn again when a stored room already has one, at most this often.
constexpr int kCodeAttempts = 32;

// Wall time still means something after a restart, so it can be compared with the activity times
// in the store. Those are in seconds, hence the factors of 1000 elsewhere.
int64_t WallMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

template <typename T>
bool Is(const ClientMessage& message) {
    return std::holds_alternative<T>(message);
}

// Messages that take a connection into a room.
bool Enters(const ClientMessage& message) {
    return Is<JoinMessage>(message) || Is<ResumeMessage>(message) || Is<HelloMessage>(message);
}

// Call this just for messages that pass Enters: for another type the final std::get throws.
const std::string& RoomNamed(const ClientMessage& message) {
    if (const auto* join = std::get_if<JoinMessage>(&message)) {
        return join->room;
    }
    if (const auto* resume = std::get_if<ResumeMessage>(&message)) {
        return resume->room;
    }
    return std::get<HelloMessage>(message).room;
}

}  // namespace

uint64_t SystemRandom::Next() {
    return QRandomGenerator::system()->generate64();
}

// Gives 64 lowercase hex digits. Rooms receive this function when they are created and rebuilt;
// both must use the same one, or stored hashes would no longer match.
std::string Sha256Hex(std::string_view secret) {
    return QCryptographicHash::hash(
               QByteArrayView(secret.data(), static_cast<qsizetype>(secret.size())),
               QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// A room in memory with its connections. A seat is in seats while a connection holds it and in
// awaySince while it waits for its player, not in both; a seat given up is in neither.
struct ClassRooms::Entry {
    std::optional<Room> room;
    // Also the position at which the next Append starts, so it must match what the store holds.
    uint64_t stored = 0;   // records in the store
    int64_t activeMs = 0;  // wall time of the last stored input
    std::map<PlayerId, ClientId> seats;
    std::map<PlayerId, int64_t> awaySince;
    std::set<ClientId> dashboards;
};

// While room is not empty it must name an entry of m_rooms, since Dispatch looks it up with at().
// Whoever erases a room therefore clears this field of its connections first.
struct ClassRooms::Connection {
    std::string address;
    bool trusted = false;
    std::string room;
    std::optional<PlayerId> seat;
    bool teacher = false;
    bool waiting = false;  // its join waits out the slowdown
};

// The number of free failed joins grows with the connections allowed per address, rounded up. If
// the two constants were 10 and 40, a perAddress of 50 would give (500 + 39) / 40 = 13.
ClassRooms::ClassRooms(ClassStore& store, GameSockets& sockets, const ServerDurations& durations,
                       size_t perAddress, int keepDays, QObject* parent)
    : QObject(parent),
      m_store(store),
      m_sockets(sockets),
      m_durations(durations),
      m_keepDays(keepDays),
      m_failedJoins(durations,
                    (kFreeFailedJoins * perAddress + kDefaultPerAddress - 1) / kDefaultPerAddress),
      m_flush(new QTimer(this)),
      m_sweep(new QTimer(this)) {
    // With an interval of zero, Flush runs when control is back in the event loop, so effects
    // queued in the same turn share one transaction.
    m_flush->setSingleShot(true);
    m_flush->setInterval(0);
    connect(m_flush, &QTimer::timeout, this, &ClassRooms::Flush);
    const int64_t shortest = std::min(m_durations.roomIdle.count(), m_durations.away.count());
    // A twentieth of the shorter limit, between 10 ms and a minute: a limit of 2 minutes is
    // checked every 6 seconds, one of 30 minutes every 60 seconds rather than 90.
    m_sweep->setInterval(static_cast<int>(std::clamp<int64_t>(shortest / 20, 10, 60000)));
    connect(m_sweep, &QTimer::timeout, this, &ClassRooms::Sweep);
    m_sweep->start();
    m_sockets.SetEvents(this);
}

// The sockets may outlive this object and must not call into it afterwards.
ClassRooms::~ClassRooms() {
    m_sockets.SetEvents(nullptr);
}

// Replays the stored records into a room. One unreadable record fails the whole room, with the
// reason in `why`; a StoreError passes through to the caller, and both callers catch it.
std::optional<Room> ClassRooms::Load(const std::string& code, std::string& why) {
    std::vector<Record> records;
    for (const std::string& text : m_store.RecordTexts(code)) {
        std::optional<Record> record = ReadRecordText(text, why);
        if (!record) {
            return std::nullopt;
        }
        records.push_back(std::move(*record));
    }
    return Room::Rebuild(records, m_random, Sha256Hex, why);
}

std::vector<std::string> ClassRooms::Restore() {
    std::vector<std::string> problems;
    const int64_t now = WallMs();
    for (const ClassStore::RoomRow& row : m_store.Rooms()) {
        if (row.closed) {
            continue;
        }
        // Rooms idle too long, and those beyond the limit of open rooms, are closed in the store
        // instead of being loaded.
        if (now - row.active * 1000 >= m_durations.roomIdle.count() ||
            m_rooms.size() >= kMaxRooms) {
            m_store.Begin();
            m_store.Close(row.code);
            m_store.Commit();
            continue;
        }
        std::string why;
        std::optional<Room> room;
        try {
            room = Load(row.code, why);
        } catch (const StoreError& error) {
            why = error.message;
        }
        // A room that cannot be rebuilt is not closed in the store, so its records stay for a
        // later start; the caller gets the reason.
        if (!room) {
            problems.push_back("room " + row.code + " left as stored: " + why);
            continue;
        }
        auto entry = std::make_unique<Entry>();
        entry->stored = room->Records().size();
        entry->room = std::move(room);
        entry->activeMs = row.active * 1000;
        // Everyone is away after a restart; the clock of their seats starts now.
        for (const PlayerState& player : entry->room->State().players) {
            if (!player.left) {
                entry->awaySince[player.id] = now;
            }
        }
        m_rooms.emplace(row.code, std::move(entry));
    }
    return problems;
}

std::vector<std::string> ClassRooms::Codes() const {
    std::vector<std::string> codes;
    for (const auto& [code, entry] : m_rooms) {
        codes.push_back(code);
    }
    return codes;
}

// On success the code and the teacher's token are filled in and the last field is empty; on
// failure that field alone holds the reason.
ClassRooms::NewRoom ClassRooms::Create() {
    if (m_rooms.size() >= kMaxRooms) {
        return {"", "", "there are " + std::to_string(kMaxRooms) + " rooms open already"};
    }
    if (!m_stalled.empty()) {
        return {"", "", m_stalled};
    }
    for (int attempt = 0; attempt < kCodeAttempts; ++attempt) {
        Room::Created created = Room::Create(m_random, Sha256Hex);
        const std::string code = created.room.Code();
        if (m_store.FindRoom(code)) {
            continue;
        }
        std::vector<std::string> texts;
        for (const Record& record : created.effects.records) {
            texts.push_back(RecordText(record));
        }
        const int64_t now = WallMs();
        try {
            // The room and its first records are committed together, so the store does not end up
            // with a room that has no beginning. The room enters m_rooms after that.
            m_store.Begin();
            m_store.AddRoom(code, now / 1000);
            m_store.Append(code, 0, texts, now / 1000);
            m_store.Commit();
        } catch (const StoreError& error) {
            m_store.Rollback();
            return {"", "", error.message};
        }
        auto entry = std::make_unique<Entry>();
        entry->stored = texts.size();
        entry->activeMs = now;
        entry->room.emplace(std::move(created.room));
        m_rooms.emplace(code, std::move(entry));
        return {code, created.token, ""};
    }
    return {"", "", "no free room code was drawn"};
}

void ClassRooms::Opened(ClientId client, const std::string& address, bool trusted) {
    m_connections[client] = Connection{address, trusted, "", std::nullopt, false, false};
}

// For refusals decided here rather than by a room, which are sent at once without passing through
// Queue. A close code of 0 leaves the connection open, so the client can try again.
void ClassRooms::Refuse(ClientId client, Refusal refusal, std::string_view detail) {
    LogLine("message refused: " + std::string(RefusalName(refusal)));
    m_sockets.Send(client, RefusalText(refusal, detail));
    if (const int code = RefusalCloseCode(refusal); code != 0) {
        m_sockets.Close(client, static_cast<QWebSocketProtocol::CloseCode>(code),
                        std::string(RefusalName(refusal)).c_str());
    }
}

void ClassRooms::SendStorage(ClientId client) {
    const nlohmann::json message = {
        {"v", kProtocolVersion}, {"type", "storage-failed"}, {"detail", m_stalled}};
    m_sockets.Send(client, message.dump());
}

void ClassRooms::Received(ClientId client, std::string_view text) {
    const auto found = m_connections.find(client);
    // While a join waits out its delay, further messages of that connection are dropped, so it
    // cannot have several attempts running.
    if (found == m_connections.end() || found->second.waiting) {
        return;
    }
    MessageReading reading = ReadClientMessage(text);
    if (!reading.message) {
        Refuse(client, reading.refusal, reading.detail);
        return;
    }
    Dispatch(client, *reading.message);
}

// A connection without a room can do nothing but enter one. Once it is in a room, even a join,
// resume or hello goes to that room and skips the slowdown.
void ClassRooms::Dispatch(ClientId client, const ClientMessage& message) {
    Connection& connection = m_connections.at(client);
    if (Enters(message) && connection.room.empty()) {
        const Milliseconds delay = m_failedJoins.DelayFor(connection.address, NowMs());
        if (delay.count() > 0) {
            connection.waiting = true;
            // The message is copied into the callback, and the connection is looked up again by
            // id, because it may have closed during the delay. With `this` as context, the timer
            // does not fire after this object is gone.
            QTimer::singleShot(delay, this, [this, client, message] {
                const auto found = m_connections.find(client);
                if (found != m_connections.end()) {
                    found->second.waiting = false;
                    Enter(client, message, RoomNamed(message));
                }
            });
            return;
        }
        Enter(client, message, RoomNamed(message));
        return;
    }
    if (connection.room.empty()) {
        Refuse(client, Refusal::kNotSeated);
        return;
    }
    Entry& entry = *m_rooms.at(connection.room);
    // Stopped: nothing that could make a record reaches the room.
    if (!m_stalled.empty() && !Is<ResumeMessage>(message) && !Is<HelloMessage>(message)) {
        SendStorage(client);
        return;
    }
    Queue(client, connection.room,
          entry.room->Handle(Sender{connection.seat, connection.teacher}, message));
}

// The checks run from cheap to costly: the code must name an open room, a hello must come from a
// trusted connection, and a join needs working storage. A resume or hello still gets in when
// storing has stopped. An unknown room counts as a failed join, which slows down guessing of
// codes.
void ClassRooms::Enter(ClientId client, const ClientMessage& message, const std::string& typed) {
    Connection& connection = m_connections.at(client);
    const CodeReading code = ReadRoomCode(typed);
    const auto room = code.problem ? m_rooms.end() : m_rooms.find(code.code);
    if (room == m_rooms.end()) {
        m_failedJoins.Record(connection.address, NowMs());
        Refuse(client, Refusal::kNoSuchRoom);
        return;
    }
    if (Is<HelloMessage>(message) && !connection.trusted) {
        Refuse(client, Refusal::kNotTeacher,
               "the teacher's dashboard works from the server's own machine unless TLS is on");
        return;
    }
    if (!m_stalled.empty() && Is<JoinMessage>(message)) {
        SendStorage(client);
        return;
    }
    // The sender is empty because the connection has no seat yet; if the room accepts it, Queue
    // reads the seat or teacher role from the effects.
    Queue(client, code.code, room->second->room->Handle(Sender{}, message));
}

// Seats and roles take effect at once, before anything is stored, so that the connection's next
// message is already handled in its new role. A sender of 0 marks effects the server causes
// itself, from Closed and Sweep.
void ClassRooms::Queue(ClientId sender, const std::string& code, Effects effects) {
    Entry& entry = *m_rooms.at(code);
    if (sender != 0) {
        Connection& connection = m_connections.at(sender);
        if (effects.seat) {
            const PlayerId seat = *effects.seat;
            const auto held = entry.seats.find(seat);
            // If client 7 holds seat 3 and client 9 resumes it, client 7 loses the seat before its
            // socket is closed. Closed then finds no seat on client 7 and does not report the
            // player as away.
            if (held != entry.seats.end() && held->second != sender) {
                m_connections.at(held->second).seat.reset();
                m_sockets.Close(held->second, kCloseSeatTaken, "seat taken over");
            }
            entry.seats[seat] = sender;
            entry.awaySince.erase(seat);
            connection.room = code;
            connection.seat = seat;
        }
        if (effects.teacher) {
            connection.room = code;
            connection.teacher = true;
            entry.dashboards.insert(sender);
            m_sockets.AllowTeacherMessages(sender);
        }
        // Other refusals are no sign of guessing and do not slow the address down.
        if (effects.refusal && (*effects.refusal == Refusal::kWrongSecret ||
                                *effects.refusal == Refusal::kWrongToken)) {
            m_failedJoins.Record(connection.address, NowMs());
        }
    }
    m_pending.push_back({sender, code, std::move(effects)});
    m_flush->start();
}

void ClassRooms::Flush() {
    std::vector<Pending> pending;
    // Swapped out first, so that effects queued while this runs wait for the next flush.
    pending.swap(m_pending);
    std::set<std::string> touched;
    bool anyRecords = false;
    const int64_t now = WallMs();
    try {
        for (const Pending& p : pending) {
            if (p.effects.records.empty() || !m_rooms.contains(p.room)) {
                continue;
            }
            if (!anyRecords) {
                m_store.Begin();
                anyRecords = true;
            }
            touched.insert(p.room);
            Entry& entry = *m_rooms.at(p.room);
            std::vector<std::string> texts;
            texts.reserve(p.effects.records.size());
            for (const Record& record : p.effects.records) {
                texts.push_back(RecordText(record));
            }
            // Each append continues where the last one ended. With 12 records stored, two queued
            // effects of 3 and 2 records are written at 12 and 15 and leave stored at 17.
            m_store.Append(p.room, entry.stored, texts, now / 1000);
            entry.stored += texts.size();
        }
        if (anyRecords) {
            m_store.Commit();
        }
    } catch (const StoreError& error) {
        m_store.Rollback();
        StoreFailed(error.message, touched);
        return;
    }
    // Effects without records do not reach this, so such messages do not keep an idle room open.
    for (const std::string& code : touched) {
        m_rooms.at(code)->activeMs = now;
    }
    // Sent after the commit, so no client sees a result that the store could still lose. Effects
    // without records are delivered here too, in the order they were queued.
    for (const Pending& p : pending) {
        if (m_rooms.contains(p.room)) {
            Deliver(p);
        }
    }
}

// The messages go out before the sockets are closed, so that a refused or removed player is still
// told why. A player who is not connected is skipped.
void ClassRooms::Deliver(const Pending& p) {
    Entry& entry = *m_rooms.at(p.room);
    for (const Outgoing& message : p.effects.messages) {
        switch (message.to.kind) {
            case Recipient::Kind::kSender:
                m_sockets.Send(p.sender, message.text);
                break;
            case Recipient::Kind::kPlayer:
                if (const auto held = entry.seats.find(message.to.player);
                    held != entry.seats.end()) {
                    m_sockets.Send(held->second, message.text);
                }
                break;
            case Recipient::Kind::kDashboard:
                for (const ClientId dashboard : entry.dashboards) {
                    m_sockets.Send(dashboard, message.text);
                }
                break;
        }
    }
    if (p.effects.refusal && p.sender != 0) {
        LogLine("message refused: " + std::string(RefusalName(*p.effects.refusal)));
        if (const int code = RefusalCloseCode(*p.effects.refusal); code != 0) {
            m_sockets.Close(p.sender, static_cast<QWebSocketProtocol::CloseCode>(code),
                            std::string(RefusalName(*p.effects.refusal)).c_str());
        }
    }
    // The connection forgets its room and seat before the close. Closed then stops early, and the
    // removed player is not entered in awaySince, from where Sweep would make the seat leave
    // later.
    for (const PlayerId seat : p.effects.closeSeats) {
        if (const auto held = entry.seats.find(seat); held != entry.seats.end()) {
            const ClientId holder = held->second;
            entry.seats.erase(held);
            m_connections.at(holder).seat.reset();
            m_connections.at(holder).room.clear();
            m_sockets.Close(holder, kCloseRemoved, "removed");
        }
    }
}

void ClassRooms::StoreFailed(const std::string& why, const std::set<std::string>& rooms) {
    // Set before the loops below, because SendStorage sends this text as its detail.
    m_stalled = "the results cannot be stored (" + why +
                "); no new rounds until the server is restarted with room on its disk; "
                "nothing stored is harmed";
    std::fprintf(stderr, "zavav-server: %s\n", m_stalled.c_str());
    std::fflush(stderr);
    // Every dashboard hears of it; the rooms whose inputs were not stored are rebuilt
    // from what was, which undoes those inputs (nobody saw them), and their
    // connections are closed so that their pages take their seats again.
    for (auto& [code, entry] : m_rooms) {
        for (const ClientId dashboard : entry->dashboards) {
            SendStorage(dashboard);
        }
    }
    for (const std::string& code : rooms) {
        Entry& entry = *m_rooms.at(code);
        std::string problem;
        std::optional<Room> rebuilt;
        try {
            rebuilt = Load(code, problem);
        } catch (const StoreError& error) {
            problem = error.message;
        }
        // A set, because a connection can be both a dashboard and the holder of a seat and should
        // be closed once.
        std::set<ClientId> holders(entry.dashboards);
        for (const auto& [seat, holder] : entry.seats) {
            holders.insert(holder);
            entry.awaySince[seat] = NowMs();
        }
        for (const ClientId holder : holders) {
            Connection& connection = m_connections.at(holder);
            // Reset to the state after Opened, keeping the address and the trust, so that Closed
            // finds no room and queues nothing for it.
            connection =
                Connection{connection.address, connection.trusted, "", std::nullopt, false, false};
            SendStorage(holder);
            m_sockets.Close(holder, QWebSocketProtocol::CloseCodeAbnormalDisconnection,
                            "not stored");
        }
        entry.seats.clear();
        entry.dashboards.clear();
        if (!rebuilt) {
            std::fprintf(stderr, "zavav-server: room %s closed: %s\n", code.c_str(),
                         problem.c_str());
            // Dropped from memory but not marked closed in the store, so the next Restore tries to
            // load it again.
            m_rooms.erase(code);
            continue;
        }
        // Counted again from the rebuilt room, since Flush had advanced stored before the failed
        // commit.
        entry.stored = rebuilt->Records().size();
        entry.room = std::move(rebuilt);
    }
}

void ClassRooms::Closed(ClientId client) {
    const auto found = m_connections.find(client);
    if (found == m_connections.end()) {
        return;
    }
    // Copied because erasing the entry destroys it, and the room and seat are needed below.
    const Connection connection = found->second;
    m_connections.erase(found);
    const auto room = m_rooms.find(connection.room);
    if (room == m_rooms.end()) {
        return;
    }
    Entry& entry = *room->second;
    entry.dashboards.erase(client);
    if (connection.seat) {
        const auto held = entry.seats.find(*connection.seat);
        // The seat may belong to another connection by now; in that case the player is not away.
        if (held != entry.seats.end() && held->second == client) {
            entry.seats.erase(held);
            entry.awaySince[*connection.seat] = NowMs();
            Queue(0, connection.room, entry.room->Away(*connection.seat));
        }
    }
}

// Gives up seats whose players stay away, closes idle rooms and deletes old results. Rooms are
// closed while nothing is pending, so queued effects do not lose their room; a Leave queued for
// one room thus puts off closing later ones until another sweep.
void ClassRooms::Sweep() {
    const int64_t wall = WallMs();
    const int64_t now = NowMs();
    m_failedJoins.Sweep(now);
    for (auto it = m_rooms.begin(); it != m_rooms.end();) {
        Entry& entry = *it->second;
        if (wall - entry.activeMs < m_durations.roomIdle.count() || !m_pending.empty()) {
            // Seats away too long are given up, unless storing has stopped.
            for (auto away = entry.awaySince.begin(); away != entry.awaySince.end();) {
                if (now - away->second >= m_durations.away.count() && m_stalled.empty()) {
                    const PlayerId seat = away->first;
                    away = entry.awaySince.erase(away);
                    // With sender 0, Queue does not touch awaySince, so the loop over it can go
                    // on.
                    Queue(0, it->first, entry.room->Leave(seat));
                } else {
                    ++away;
                }
            }
            ++it;
            continue;
        }
        // Closed in the store first. If that fails, the room stays in memory and the next sweep
        // tries again.
        try {
            m_store.Begin();
            m_store.Close(it->first);
            m_store.Commit();
        } catch (const StoreError&) {
            m_store.Rollback();
            ++it;
            continue;
        }
        LogLine("room closed to players: idle too long");
        std::set<ClientId> holders(entry.dashboards);
        for (const auto& [seat, holder] : entry.seats) {
            holders.insert(holder);
        }
        // The connections are detached before the room is erased, so that neither Dispatch nor
        // Closed looks for a room that is gone.
        for (const ClientId holder : holders) {
            m_connections.at(holder).room.clear();
            m_connections.at(holder).seat.reset();
            m_connections.at(holder).teacher = false;
            m_sockets.Close(holder, QWebSocketProtocol::CloseCodeGoingAway, "room closed");
        }
        it = m_rooms.erase(it);
    }
    // Kept results older than the days asked for go, once their rooms are closed.
    if (m_stalled.empty()) {
        try {
            // The limit is in seconds: keeping 30 days means 30 * 86400 = 2592000 seconds before
            // now. A failure here is ignored and does not stop storing, as the next sweep asks
            // again.
            m_store.DeleteIdleSince(wall / 1000 - static_cast<int64_t>(m_keepDays) * 86400);
        } catch (const StoreError&) {
        }
    }
}

}  // namespace zavav
