#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "server/RedisConnection.h"
#include "server/RedisLoopConnection.h"
#include "server/ResourcePool.h"

namespace server {

// Sends commands to the Redis node that holds their keys. A single Redis is one node holding
// every key. A Redis Cluster is found out at start: its slot map is read from the first node
// (CLUSTER SLOTS), each command goes to the node of its hash tag's slot, a MOVED answer updates
// the map and is followed, an ASK answer is followed once (ASKING, then the command) without
// changing it. Connections are pooled per node, one per busy thread; a failed one is closed, so
// a node that comes back is reconnected on the next command. On an event loop, Send pipelines
// commands on the loop's own connection to each node instead, redirections included. The router
// outlives the loops that sent through it. Thread-safe.
class RedisRouter {
  public:
    // Connects to the first node and reads the slot map; throws StoreError.
    RedisRouter(const std::string& host, int port, int database);

    // Runs the command on the node of hashTag's slot (the text between the braces of the
    // keys). The reply may be an error reply; a failed connection throws StoreError.
    RedisConnection::Reply Run(const std::string& hashTag, const std::vector<std::string>& command);
    // As Run without waiting, on the calling HttpLoop's thread: done gets the reply there
    // (nullptr when the connection failed).
    void Send(const std::string& hashTag, std::vector<std::string> command,
              RedisLoopConnection::Callback done);

    bool IsCluster() const { return cluster_; }

    // The cluster slot of a key: CRC16 of its hash tag, or of the whole key without one.
    static std::uint16_t SlotOf(std::string_view key);

  private:
    static constexpr std::size_t SLOTS = 16384;
    static constexpr int MAX_REDIRECTIONS = 5;

    using Pool = ResourcePool<RedisConnection>;
    using Command = std::shared_ptr<const std::vector<std::string>>;
    struct LoopLinks;

    // Whether reply redirects the command; if so, where to (address) and whether ASKING.
    bool Redirected(const redisReply& reply, std::uint16_t slot, std::string& address,
                    bool& asking);
    std::string OwnerOf(std::uint16_t slot);
    void SendOn(LoopLinks& links, const std::string& address, std::uint16_t slot,
                const Command& command, RedisLoopConnection::Callback done, int redirection,
                bool asking);

    Pool& PoolFor(const std::string& address);
    RedisConnection::Reply RunOn(const std::string& address,
                                 const std::vector<std::string>& command, bool asking);
    void ReadSlotMap(RedisConnection& connection);

    int database_;
    std::string first_;  // host:port given at start
    bool cluster_ = false;
    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<Pool>> pools_;
    std::array<std::string, SLOTS> owners_;  // node address per slot; guarded by mutex_
};

}  // namespace server
