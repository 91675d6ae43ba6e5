#pragma once

#include <string>
#include <unordered_map>

#include "server/SqliteStatement.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// One SQLite connection in WAL mode with its statements prepared once and kept. Used by one
// thread at a time.
class SqliteConnection {
  public:
    // Throws StoreError when the file cannot be opened.
    explicit SqliteConnection(const std::string& path);
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection();

    // sql must be a string literal: statements are cached by its address.
    SqliteStatement Prepare(const char* sql);
    // Runs a statement that takes no parameters, ignoring any rows.
    void Run(const char* sql);

  private:
    void Close();

    sqlite3* db_ = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace server
