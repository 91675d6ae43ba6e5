#pragma once

#include "server/SqliteConnection.h"

namespace server {

// BEGIN on construction, ROLLBACK unless Commit was reached, so a failure changes nothing.
class SqliteTransaction {
  public:
    enum class Kind { READ, WRITE };

    SqliteTransaction(SqliteConnection& connection, Kind kind);
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    ~SqliteTransaction();

    void Commit();

  private:
    SqliteConnection& connection_;
    bool open_ = true;
};

}  // namespace server
