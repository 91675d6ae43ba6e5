#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TempDir.h"

namespace server::test {

// A private three-node Redis Cluster on free loopback ports, no replicas, no persistence; ready
// (every slot served) when constructed, stopped when destroyed.
class RedisClusterProcess {
  public:
    static constexpr int NODES = 3;

    RedisClusterProcess();

    int Port(int node) const { return ports_[node]; }
    // The node serving a slot.
    int NodeOf(int slot) const;
    // Moves a slot and its keys to another node, as an operator resharding would.
    void MoveSlot(int slot, int toNode);
    // Only begins the move: the old owner keeps the keys it has and sends the others on (ASK).
    void BeginMove(int slot, int toNode);

  private:
    std::string NodeId(int node) const;

    TempDir dir_;
    std::vector<int> ports_;
    std::vector<std::unique_ptr<ChildProcess>> nodes_;
};

}  // namespace server::test
