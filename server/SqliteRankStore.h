#pragma once

#include <array>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/GameBoards.h"
#include "server/RankStore.h"
#include "server/SqliteCheckpointer.h"
#include "server/SqliteConnection.h"

namespace server {

// The embedded store: one SQLite file in WAL mode, needing nothing running. The file is the
// record; the boards are also kept in memory (read from the file at start), so a read never
// touches SQLite and a rank costs O(log n). Writes are committed by a writer thread of the
// store's own: it commits in one transaction every write queued while it committed the last
// batch, then applies them to the boards. A write is answered only once its batch is
// committed; readers wait for nobody but the brief application, and the threads that queue
// writes (the event loops) never wait for a commit. Checkpoints run beside the writer, on a
// thread and connection of their own. A row per
// device and window keeps its best score and the order in which it was reached; windows that
// have ended are deleted. One process should own the file.
class SqliteRankStore : public RankStore {
  public:
    // Creates the file and its tables when missing, and reads the boards; throws StoreError.
    explicit SqliteRankStore(const std::string& path);
    ~SqliteRankStore() override;

    void QueueScore(const std::string& game, const std::string& deviceId, std::int64_t score,
                    const PeriodWindows& windows, Done done) override;
    void QueueNickname(const std::string& game, const std::string& deviceId,
                       const std::string& nickname, const PeriodWindows& windows,
                       Done done) override;
    Board ReadOwn(const std::string& game, const std::string& deviceId,
                  const PeriodWindows& windows) override;
    Board::Tops ReadTops(const std::string& game, const PeriodWindows& windows,
                         std::size_t topSize) override;

  private:
    struct Write {
        std::string game;
        std::string deviceId;
        std::optional<std::int64_t> score;  // without one, a nickname
        std::string nickname;
        PeriodWindows windows;
        Done done;
        Board standings;  // after the write, once applied
    };

    void CreateSchema(const std::string& path);
    void LoadBoards();
    void Queue(Write write);
    // The writer thread: commits batches as they are queued, until the store closes.
    void CommitQueued();
    // Writes the batch in one transaction; the first reached number it took is returned.
    std::int64_t Commit(const std::vector<Write>& batch);
    // Whether a score write can change a board; a write that cannot is not written.
    bool Improves(const Write& write);
    void DeleteEndedWindows(const std::string& game, const PeriodWindows& windows);
    // Applies a committed batch and hands each write its standings after the batch.
    void Apply(std::vector<Write>& batch, std::int64_t reached);
    void ApplyToBoards(const std::vector<Write>& batch, std::int64_t reached);
    // The device's nickname and standings; the caller holds boardsMutex_.
    Board Standings(const std::string& game, const std::string& deviceId,
                    const PeriodWindows& windows) const;

    SqliteConnection connection_;  // the writer's

    std::shared_mutex boardsMutex_;
    std::unordered_map<std::string, GameBoards> games_;

    // The writer's: the last reached number, and the window last cleaned per game and period.
    std::int64_t reached_ = 0;
    std::map<std::pair<std::string, std::size_t>, std::string> cleanedWindows_;

    std::mutex queueMutex_;
    std::vector<Write> queue_;
    std::condition_variable queued_;
    bool closing_ = false;
    std::optional<SqliteCheckpointer> checkpointer_;
    std::thread writer_;
};

}  // namespace server
