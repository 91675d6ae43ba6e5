#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "server/SqliteConnection.h"

namespace server {

// Copies a WAL file's commits back into the database on a thread and connection of its own,
// so the writer's commits never wait for the copy and its fsync. A passive checkpoint takes no
// lock the writer needs; one that fails is simply tried again next time.
class SqliteCheckpointer {
  public:
    SqliteCheckpointer(const std::string& path, std::chrono::milliseconds every);
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;
    ~SqliteCheckpointer();

  private:
    void Run();

    SqliteConnection connection_;
    std::chrono::milliseconds every_;
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace server
