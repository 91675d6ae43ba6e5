#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/RankStore.h"
#include "server/RedisConnection.h"
#include "server/RedisLoopConnection.h"

namespace server {

class RedisRouter;

// The store for operators who outgrow one machine. Every key of a game carries the hash tag
// {GAME}, so a game's keys share one Redis Cluster slot and its scripts may touch them all.
// Per game and window:
//   lb:{GAME}:rank:PERIOD:WINDOW    sorted set, ticket -> best score, in ranking order
//   lb:{GAME}:ticket:PERIOD:WINDOW  hash, device -> its ticket in the rank set
//   lb:{GAME}:reached               counter numbering the scores as they are reached
//   lb:{GAME}:nick                  hash, device -> nickname
// A ticket is 16 hex digits counting down with the counter, then the device id: Redis orders
// equal scores by member, so the device that reached a score first ranks first. (Older
// versions also kept lb:{GAME}:best:PERIOD:WINDOW, device -> best score; it is no longer read
// or written.) Window keys
// expire an hour after their window ends. On a Redis Cluster each game's commands go to the
// node of its slot (RedisRouter). Writes and reads are Lua scripts, one round trip
// each; reads use EVALSHA_RO and so may be served by replicas. On an event loop, the reads
// (and the writes) that arrive together share one script call.
class RedisRankStore : public RankStore {
  public:
    // A line for the operator while the store waits.
    using Notice = std::function<void(const std::string&)>;

    // Connects once to check that the server answers, waiting (with a notice) while it is
    // still loading its data set; throws StoreError.
    RedisRankStore(std::string host, int port, int database, const Notice& notice = {});
    ~RedisRankStore() override;

    // On an HttpLoop's thread they return at once and done runs there with the reply;
    // elsewhere they are written before they return, and done runs on the calling thread.
    void QueueScore(const std::string& game, const std::string& deviceId, std::int64_t score,
                    const PeriodWindows& windows, Done done) override;
    void QueueNickname(const std::string& game, const std::string& deviceId,
                       const std::string& nickname, const PeriodWindows& windows,
                       Done done) override;
    void QueueReadOwn(const std::string& game, const std::string& deviceId,
                      const PeriodWindows& windows, Done done) override;
    Board ReadOwn(const std::string& game, const std::string& deviceId,
                  const PeriodWindows& windows) override;
    Board::Tops ReadTops(const std::string& game, const PeriodWindows& windows,
                         std::size_t topSize) override;
    // On an HttpLoop's thread it returns at once and done runs there with the lists.
    void QueueReadTops(const std::string& game, const PeriodWindows& windows, std::size_t topSize,
                       TopsDone done) override;

    // The keys a game's scripts touch, in the order the scripts read them.
    static std::vector<std::string> Keys(const std::string& game, const PeriodWindows& windows);

  private:
    struct Script {
        std::string source;
        std::string sha;
    };

    struct Batch;
    struct LoopBatches;

    static std::string NicknameKey(const std::string& game);
    static std::vector<std::string> Expiries(const PeriodWindows& windows);
    static std::vector<std::string> ScriptCommand(const Script& script, bool readOnly,
                                                  const std::string& game,
                                                  const PeriodWindows& windows,
                                                  const std::vector<std::string>& arguments);
    static void WithSource(std::vector<std::string>& command, const Script& script, bool readOnly);
    void StoreNickname(const std::string& game, const std::string& deviceId,
                       const std::string& nickname);
    RedisConnection::Reply RunScript(const Script& script, bool readOnly, const std::string& game,
                                     const PeriodWindows& windows,
                                     const std::vector<std::string>& arguments);
    // The same without waiting, on an event loop: replied gets the reply there.
    void SendScript(const Script& script, bool readOnly, const std::string& game,
                    const PeriodWindows& windows, const std::vector<std::string>& arguments,
                    RedisLoopConnection::Callback replied);
    // Queues a call of script with its own arguments on the loop's batch, which answers done
    // with its standings; on an event loop.
    void Gather(const Script& script, bool readOnly, const std::string& game,
                const PeriodWindows& windows, std::vector<std::string> arguments, Done done);
    // Posts the sending of batch's waiting calls, unless one is posted or enough are out; on
    // its loop.
    void Post(const std::shared_ptr<Batch>& batch);
    // Sends the waiting calls of batch (at most MAX_BATCH); on its loop.
    void SendBatch(const std::shared_ptr<Batch>& batch);

    std::unique_ptr<RedisRouter> router_;
    Script update_;
    Script readOwn_;
    Script readTops_;
};

}  // namespace server
