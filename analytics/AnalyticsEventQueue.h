#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace engine {
class Log;
}

namespace TROX {

// The analytics events waiting for their upload, in a SQLite file of the data folder: each push
// commits before it returns, so a game killed between an event and its upload sends it at the
// next run. The queue is bounded; when it is full the oldest event goes and is counted, and the
// count travels with the next batch. A folder that cannot be written leaves the queue in memory.
class AnalyticsEventQueue {
  public:
    struct Entry {
        std::int64_t id = 0;  // grows with every push, also across runs
        std::string record;   // the event as its JSON text
    };

    static std::unique_ptr<AnalyticsEventQueue> Open(const std::string& path, std::size_t capacity,
                                                     engine::Log& log);
    ~AnalyticsEventQueue();
    AnalyticsEventQueue(const AnalyticsEventQueue&) = delete;
    AnalyticsEventQueue& operator=(const AnalyticsEventQueue&) = delete;

    void Push(std::string_view record);
    // Up to limit entries, oldest first.
    std::vector<Entry> Oldest(std::size_t limit) const;
    // Forgets the entries up to and including lastId, and the dropped count that was reported.
    void Remove(std::int64_t lastId, std::int64_t droppedReported);
    std::size_t Size() const { return size_; }
    // Events dropped because the queue was full, not yet reported to the server.
    std::int64_t Dropped() const { return dropped_; }
    bool IsInMemory() const { return inMemory_; }

  private:
    AnalyticsEventQueue(sqlite3* db, std::size_t capacity, bool inMemory, engine::Log& log);
    bool Prepare();
    bool Exec(const char* sql) const;

    sqlite3* db_ = nullptr;
    std::size_t capacity_;
    bool inMemory_;
    engine::Log& log_;
    std::size_t size_ = 0;
    std::int64_t dropped_ = 0;
};

}  // namespace TROX
