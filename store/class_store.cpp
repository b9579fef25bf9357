#include "store/class_store.h"

#include <sqlite3.h>

#include <string_view>

namespace zavav {

namespace {

// What the database says it is, so that another SQLite file is refused rather than
// written into.
constexpr std::string_view kFormat = "zavav-classes 1";

constexpr std::string_view kSchema = R"(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS rooms(
    code TEXT PRIMARY KEY,
    created INTEGER NOT NULL,
    active INTEGER NOT NULL,
    closed INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS records(
    room TEXT NOT NULL REFERENCES rooms(code) ON DELETE CASCADE,
    seq INTEGER NOT NULL,
    record TEXT NOT NULL,
    PRIMARY KEY(room, seq)) WITHOUT ROWID;
)";

}  // namespace

namespace {

SqliteDb OpenNamed(const std::string& path, ClassStore::Mode mode) {
    try {
        return SqliteDb(path, mode == ClassStore::Mode::kServer ? SqliteDb::Mode::kReadWrite
                                                                : SqliteDb::Mode::kReadOnly);
    } catch (const StoreError& error) {
        throw StoreError{path + ": " + error.message};
    }
}

}  // namespace

ClassStore::ClassStore(const std::string& path, Mode mode) : m_db(OpenNamed(path, mode)) {
    try {
        if (mode == Mode::kServer) {
            m_db.Exec("PRAGMA journal_mode=WAL");
            // Every commit reaches the disk before its replies leave: a result any
            // player saw survives a power cut too, not only a killed process.
            m_db.Exec("PRAGMA synchronous=FULL");
            m_db.Exec("PRAGMA foreign_keys=ON");
            m_db.Exec("BEGIN IMMEDIATE");
            SqliteStatement tables(m_db,
                                   "SELECT count(*) FROM sqlite_master WHERE type='table' "
                                   "AND name NOT IN ('meta','rooms','records')");
            tables.Step();
            const bool foreign = tables.Int(0) > 0;
            if (!foreign) {
                m_db.Exec(kSchema);
                SqliteStatement format(
                    m_db, "INSERT OR IGNORE INTO meta(key, value) VALUES('format', ?)");
                format.Bind(1, kFormat).Run();
            }
            m_db.Exec("COMMIT");
            if (foreign) {
                throw StoreError{"it holds tables of another program"};
            }
        }
        SqliteStatement format(m_db, "SELECT value FROM meta WHERE key='format'");
        if (!format.Step() || format.Text(0) != kFormat) {
            throw StoreError{"it is not a database of Zavav's class game"};
        }
    } catch (const StoreError& error) {
        throw StoreError{path + ": " + error.message};
    }
    if (mode == Mode::kServer) {
        m_append = std::make_unique<SqliteStatement>(
            m_db, "INSERT INTO records(room, seq, record) VALUES(?, ?, ?)");
        m_touch = std::make_unique<SqliteStatement>(m_db, "UPDATE rooms SET active=? WHERE code=?");
    }
}

ClassStore::~ClassStore() {
    // The statements go before the connection closes.
    m_append.reset();
    m_touch.reset();
}

std::vector<ClassStore::RoomRow> ClassStore::Rooms() const {
    std::vector<RoomRow> rooms;
    SqliteStatement select(
        m_db, "SELECT code, created, active, closed FROM rooms ORDER BY created, code");
    while (select.Step()) {
        rooms.push_back({select.Text(0), select.Int(1), select.Int(2), select.Int(3) != 0});
    }
    return rooms;
}

std::optional<ClassStore::RoomRow> ClassStore::FindRoom(const std::string& code) const {
    SqliteStatement select(m_db, "SELECT code, created, active, closed FROM rooms WHERE code=?");
    select.Bind(1, code);
    if (!select.Step()) {
        return std::nullopt;
    }
    return RoomRow{select.Text(0), select.Int(1), select.Int(2), select.Int(3) != 0};
}

std::vector<std::string> ClassStore::RecordTexts(const std::string& code) const {
    std::vector<std::string> texts;
    SqliteStatement select(m_db, "SELECT seq, record FROM records WHERE room=? ORDER BY seq");
    select.Bind(1, code);
    while (select.Step()) {
        if (select.Int(0) != static_cast<int64_t>(texts.size())) {
            throw StoreError{"room " + code + ": a record is missing"};
        }
        texts.push_back(select.Text(1));
    }
    return texts;
}

void ClassStore::Begin() {
    m_db.Exec("BEGIN IMMEDIATE");
}

void ClassStore::Commit() {
    m_db.Exec("COMMIT");
}

void ClassStore::Rollback() {
    if (sqlite3_get_autocommit(m_db.Handle()) == 0) {
        sqlite3_exec(m_db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void ClassStore::AddRoom(const std::string& code, int64_t now) {
    SqliteStatement insert(m_db, "INSERT INTO rooms(code, created, active) VALUES(?, ?, ?)");
    insert.Bind(1, code).Bind(2, now).Bind(3, now).Run();
}

void ClassStore::Append(const std::string& code, uint64_t first,
                        const std::vector<std::string>& texts, int64_t now) {
    for (size_t i = 0; i < texts.size(); ++i) {
        m_append->Bind(1, code).Bind(2, static_cast<int64_t>(first + i)).Bind(3, texts[i]).Run();
    }
    m_touch->Bind(1, now).Bind(2, code).Run();
}

void ClassStore::Close(const std::string& code) {
    SqliteStatement update(m_db, "UPDATE rooms SET closed=1 WHERE code=?");
    update.Bind(1, code).Run();
}

void ClassStore::DeleteRoom(const std::string& code) {
    SqliteStatement remove(m_db, "DELETE FROM rooms WHERE code=?");
    remove.Bind(1, code).Run();
}

int ClassStore::DeleteIdleSince(int64_t cutoff) {
    SqliteStatement remove(m_db, "DELETE FROM rooms WHERE closed=1 AND active < ?");
    remove.Bind(1, cutoff).Run();
    return sqlite3_changes(m_db.Handle());
}

}  // namespace zavav
