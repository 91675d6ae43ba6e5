#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace server {

// A prepared statement in use. The connection keeps it prepared; this handle resets it and
// clears its bindings when it goes out of scope, so no statement holds a lock by accident.
class SqliteStatement {
  public:
    explicit SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    // Parameters count from 1, as in SQL's ?1.
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, std::int64_t value);

    // True while it yields rows; throws StoreError on failure.
    bool Step();

    std::int64_t Int(int column) const;
    std::string Text(int column) const;

  private:
    sqlite3_stmt* statement_;
};

}  // namespace server
