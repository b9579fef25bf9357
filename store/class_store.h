#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/sqlite_db.h"

namespace zavav {

// The class game's database: each room's records, in the order the room made them,
// as the game's record texts (game/records.h), and the room's times. Nothing about
// connections or addresses; secrets only as the hashes inside the records.
//
// Written by one server (WAL, so that the tool can read it during a lesson), one
// transaction per batch of inputs, committed before any reply is sent.
class ClassStore {
  public:
    enum class Mode { kServer, kReadOnly };
    // Opens (the server: creates) the database; throws StoreError with one line when
    // the file is not one of these databases or cannot be opened.
    ClassStore(const std::string& path, Mode mode);
    ~ClassStore();

    struct RoomRow {
        std::string code;
        int64_t created = 0;  // seconds since 1970, UTC
        int64_t active = 0;   // the last input that was stored
        bool closed = false;  // closed to players (idle too long); its records stay
    };
    std::vector<RoomRow> Rooms() const;
    std::optional<RoomRow> FindRoom(const std::string& code) const;
    // The room's record texts in order.
    std::vector<std::string> RecordTexts(const std::string& code) const;

    // The server's writes, inside Begin and Commit (or Rollback after a failure).
    void Begin();
    void Commit();
    void Rollback();
    void AddRoom(const std::string& code, int64_t now);
    // Appends records `first`, `first` + 1, ... of a room.
    void Append(const std::string& code, uint64_t first, const std::vector<std::string>& texts,
                int64_t now);
    void Close(const std::string& code);
    void DeleteRoom(const std::string& code);
    // Deletes the closed rooms whose last input is older than `cutoff`; returns how many.
    int DeleteIdleSince(int64_t cutoff);

  private:
    SqliteDb m_db;
    std::unique_ptr<SqliteStatement> m_append;
    std::unique_ptr<SqliteStatement> m_touch;
};

}  // namespace zavav
