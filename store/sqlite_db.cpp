#include "store/sqlite_db.h"

#include <sqlite3.h>

namespace zavav {

namespace {

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    throw StoreError{std::string(what) + ": " +
                     (db != nullptr ? sqlite3_errmsg(db) : "out of memory")};
}

}  // namespace

SqliteDb::SqliteDb(const std::string& path, Mode mode) {
    const int flags = (mode == Mode::kReadOnly ? SQLITE_OPEN_READONLY
                                               : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                      SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        const std::string message = m_db != nullptr ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw StoreError{message};
    }
    // Another connection's write (the server's, while the tool reads) waits a little.
    sqlite3_busy_timeout(m_db, 2000);
}

SqliteDb::~SqliteDb() {
    sqlite3_close(m_db);
}

void SqliteDb::Exec(std::string_view sql) {
    const std::string text(sql);
    if (sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(m_db, "SQLite");
    }
}

SqliteStatement::SqliteStatement(const SqliteDb& db, std::string_view sql) : m_db(db.Handle()) {
    if (sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &m_statement, nullptr) !=
        SQLITE_OK) {
        Fail(m_db, "SQLite");
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_statement);
}

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
    if (sqlite3_bind_int64(m_statement, index, value) != SQLITE_OK) {
        Fail(m_db, "SQLite");
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    if (sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        Fail(m_db, "SQLite");
    }
    return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
    if (sqlite3_bind_null(m_statement, index) != SQLITE_OK) {
        Fail(m_db, "SQLite");
    }
    return *this;
}

bool SqliteStatement::Step() {
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    const std::string message = sqlite3_errmsg(m_db);
    sqlite3_reset(m_statement);
    throw StoreError{"SQLite: " + message};
}

void SqliteStatement::Run() {
    while (Step()) {
    }
    Reset();
}

void SqliteStatement::Reset() {
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

int64_t SqliteStatement::Int(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

std::string SqliteStatement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return text != nullptr
               ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(m_statement, column)))
               : std::string();
}

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

}  // namespace zavav
