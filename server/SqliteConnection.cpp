#include "server/SqliteConnection.h"

#include <sqlite3.h>

#include <mutex>

#include "server/StoreError.h"

namespace server {

SqliteConnection::SqliteConnection(const std::string& path) {
    // SQLite's memory statistics take one process-wide lock on every allocation, which
    // serialises the reader threads; the setting only applies before SQLite starts.
    static std::once_flag configured;
    std::call_once(configured, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw StoreError("cannot open SQLite store " + path + ": " + message);
    }
    sqlite3_extended_result_codes(db_, 1);
    // Waits out another process's checkpoint rather than failing the request.
    sqlite3_busy_timeout(db_, 5000);
    try {
        Run("PRAGMA journal_mode = WAL");
        // In WAL mode NORMAL loses at most the last commits on power loss, never consistency.
        Run("PRAGMA synchronous = NORMAL");
    } catch (const StoreError& error) {
        Close();
        throw StoreError("cannot open SQLite store " + path + ": " + error.what());
    }
}

SqliteConnection::~SqliteConnection() {
    Close();
}

void SqliteConnection::Close() {
    for (auto& [sql, statement] : statements_)
        sqlite3_finalize(statement);
    statements_.clear();
    sqlite3_close(db_);
    db_ = nullptr;
}

SqliteStatement SqliteConnection::Prepare(const char* sql) {
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
            SQLITE_OK) {
            throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_));
        }
        found = statements_.emplace(sql, statement).first;
    }
    return SqliteStatement(found->second);
}

void SqliteConnection::Run(const char* sql) {
    SqliteStatement statement = Prepare(sql);
    while (statement.Step()) {
    }
}

}  // namespace server
