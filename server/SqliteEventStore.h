#pragma once

#include <mutex>
#include <string>

#include "server/EventStore.h"
#include "server/SqliteConnection.h"

namespace server {

// Events and push devices in tables of their own in the leaderboard's SQLite file.
class SqliteEventStore : public EventStore {
  public:
    // Throws StoreError when the file cannot be opened.
    explicit SqliteEventStore(const std::string& path);

    std::size_t StoreEvents(const std::vector<Event>& events) override;
    DaySummary Summarize(const std::string& day) override;
    void RegisterPushDevice(const std::string& device, const std::string& appId,
                            std::int64_t nowSeconds) override;
    bool IsPushDevice(const std::string& device) override;

  private:
    std::mutex mutex_;  // one connection, one user at a time
    SqliteConnection connection_;
};

}  // namespace server
