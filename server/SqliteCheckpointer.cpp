#include "server/SqliteCheckpointer.h"

#include "server/StoreError.h"

namespace server {

SqliteCheckpointer::SqliteCheckpointer(const std::string& path, std::chrono::milliseconds every)
    : connection_(path), every_(every), thread_([this] { Run(); }) {}

SqliteCheckpointer::~SqliteCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_one();
    thread_.join();
}

void SqliteCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_.wait_for(lock, every_, [this] { return stopping_; })) {
        if (Checkpoint(connection_) > RESTART_FRAMES)
            restartWanted_ = true;
    }
}

void SqliteCheckpointer::RestartIfLong(SqliteConnection& writer) {
    if (restartWanted_.exchange(false))
        Checkpoint(writer);
}

std::int64_t SqliteCheckpointer::Checkpoint(SqliteConnection& connection) {
    try {
        // One row: whether it was blocked, the frames in the file, the frames copied back.
        SqliteStatement statement = connection.Prepare("PRAGMA wal_checkpoint(PASSIVE)");
        return statement.Step() ? statement.Int(1) : 0;
    } catch (const StoreError&) {
        // Nothing is lost: the commits stay in the WAL file until a later checkpoint.
        return 0;
    }
}

}  // namespace server
