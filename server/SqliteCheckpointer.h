#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "server/SqliteConnection.h"

namespace server {

// Copies a WAL file's commits back into the database on a thread and connection of its own,
// so the writer's commits never wait for the copy and its fsync. A passive checkpoint takes no
// lock the writer needs; one that fails is simply tried again next time.
//
// A WAL file starts over from its beginning only when a write begins with every commit in it
// copied back, which a writer that never stops for long never lets happen: the file would grow
// without end. So once it holds more than a few megabytes, the writer is asked to checkpoint
// once itself between two batches, with nothing writing; the copy left by then is small.
class SqliteCheckpointer {
  public:
    // WAL frames past which the writer is asked to let the file start over.
    static constexpr std::int64_t RESTART_FRAMES = 4096;

    SqliteCheckpointer(const std::string& path, std::chrono::milliseconds every);
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;
    ~SqliteCheckpointer();

    // Runs on the writer's connection, between transactions, when a checkpoint here found the
    // WAL past RESTART_FRAMES; then the writer's next transaction starts the file over.
    void RestartIfLong(SqliteConnection& writer);

  private:
    // Checkpoints passively; the frames in the WAL file, or 0 when it could not.
    static std::int64_t Checkpoint(SqliteConnection& connection);

    void Run();

    SqliteConnection connection_;
    std::chrono::milliseconds every_;
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::atomic<bool> restartWanted_ = false;
    std::thread thread_;
};

}  // namespace server
