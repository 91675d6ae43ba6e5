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
        try {
            connection_.Run("PRAGMA wal_checkpoint(PASSIVE)");
        } catch (const StoreError&) {
            // Nothing is lost: the commits stay in the WAL file until a later checkpoint.
        }
    }
}

}  // namespace server
