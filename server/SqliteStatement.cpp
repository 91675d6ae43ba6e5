/*
 * Binds parameters, steps and reads columns on a statement that the connection owns, turning
 * SQLite error codes into StoreError. Columns may be read only after a Step that returned true.
 */
#include "server/SqliteStatement.h"

#include <sqlite3.h>

#include "server/StoreError.h"

namespace server {

namespace {

void Check(sqlite3_stmt* statement, int result) {
    if (result != SQLITE_OK) {
        throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(sqlite3_db_handle(statement)));
    }
}

}  // namespace

// The reset ends the execution but keeps the bound values, so these are cleared separately before
// the cached statement is used again.
SqliteStatement::~SqliteStatement() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the view may end after the call.
SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    Check(statement_, sqlite3_bind_text(statement_, index, text.data(),
                                        static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    Check(statement_, sqlite3_bind_int64(statement_, index, value));
    return *this;
}

bool SqliteStatement::Step() {
    int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(sqlite3_db_handle(statement_)));
}

std::int64_t SqliteStatement::Int(int column) const {
    return sqlite3_column_int64(statement_, column);
}

// An SQL NULL comes back as an empty string; taking the byte count keeps embedded zero bytes.
std::string SqliteStatement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                : std::string();
}

}  // namespace server
