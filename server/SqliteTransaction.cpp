#include "server/SqliteTransaction.h"

#include "server/StoreError.h"

namespace server {

SqliteTransaction::SqliteTransaction(SqliteConnection& connection, Kind kind)
    : connection_(connection) {
    // A write takes the lock up front; a read keeps one snapshot across its statements.
    connection_.Run(kind == Kind::WRITE ? "BEGIN IMMEDIATE" : "BEGIN");
}

SqliteTransaction::~SqliteTransaction() {
    if (!open_)
        return;
    try {
        connection_.Run("ROLLBACK");
    } catch (const StoreError&) {
        // SQLite has already rolled back when a statement failed that badly.
    }
}

void SqliteTransaction::Commit() {
    connection_.Run("COMMIT");
    open_ = false;
}

}  // namespace server
