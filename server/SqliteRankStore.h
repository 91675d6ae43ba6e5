#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "server/RankStore.h"
#include "server/ResourcePool.h"
#include "server/SqliteConnection.h"

namespace server {

// The embedded store: one SQLite file in WAL mode, needing nothing running. Reads use a pool of
// connections and run side by side; writes go one at a time through a process-wide lock, so
// they never wait on SQLite's busy handler. A row per device and window keeps its best score
// and the order in which it was reached; windows that have ended are deleted.
class SqliteRankStore : public RankStore {
  public:
    // Creates the file and its tables when missing; throws StoreError.
    explicit SqliteRankStore(const std::string& path);

    void SubmitScore(const std::string& game, const std::string& deviceId, std::int64_t score,
                     const PeriodWindows& windows) override;
    void SetNickname(const std::string& game, const std::string& deviceId,
                     const std::string& nickname) override;
    Board ReadOwn(const std::string& game, const std::string& deviceId,
                  const PeriodWindows& windows) override;
    Board::Tops ReadTops(const std::string& game, const PeriodWindows& windows,
                         std::size_t topSize) override;

  private:
    // Deletes the rows of windows that have ended; returns the periods it cleaned.
    std::vector<int> DeleteEndedWindows(SqliteConnection& connection, const std::string& game,
                                        const PeriodWindows& windows);

    ResourcePool<SqliteConnection> pool_;
    std::mutex writeMutex_;
    // The window last cleaned per game and period; guarded by writeMutex_.
    std::map<std::pair<std::string, int>, std::string> cleanedWindows_;
};

}  // namespace server
