/*
 * Runs a real Redis Cluster on loopback ports and moves hash slots between its nodes. The
 * constructor starts the nodes, waits until they accept connections, joins them with redis-cli and
 * returns once each reports a working cluster. After that, BeginMove leaves a slot halfway between
 * two nodes, while MoveSlot carries the move through. Commands go over short-lived connections to
 * the node concerned, and failures surface as exceptions.
 */
#include "RedisClusterProcess.h"

#include <hiredis/hiredis.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "LoopbackPort.h"
#include "server/RedisConnection.h"
#include "server/StoreError.h"

namespace server::test {

namespace {

// Replies of other types give an empty text. The length is passed on, so the text may contain zero
// bytes.
std::string Text(const RedisConnection::Reply& reply) {
    return reply->type == REDIS_REPLY_STRING || reply->type == REDIS_REPLY_STATUS
               ? std::string(reply->str, reply->len)
               : std::string();
}

}  // namespace

RedisClusterProcess::RedisClusterProcess() {
    std::vector<std::string> create{"/usr/bin/redis-cli", "--cluster", "create"};
    for (int node = 0; node < NODES; ++node) {
        // Each node also listens on its port + 10000, for the cluster bus.
        int port = LoopbackPort::Free();
        // The bus port must stay below 65536: 55000 + 10000 = 65000 still fits.
        while (port > 55000)
            port = LoopbackPort::Free();
        ports_.push_back(port);
        std::string name = dir_.Path() + "/node" + std::to_string(node);
        nodes_.push_back(std::make_unique<ChildProcess>(
            std::vector<std::string>{REDIS_SERVER, "--port", std::to_string(port), "--bind",
                                     "127.0.0.1", "--cluster-enabled", "yes",
                                     "--cluster-config-file", name + ".conf", "--save", "",
                                     "--appendonly", "no", "--dir", dir_.Path()},
            name + ".log"));
        create.push_back("127.0.0.1:" + std::to_string(port));
    }
    for (int port : ports_) {
        // A StoreError here means the node is not ready yet, so it is tried again every 10
        // milliseconds for about four seconds.
        for (int attempt = 0;; ++attempt) {
            try {
                RedisConnection probe("127.0.0.1", port, 0);
                break;
            } catch (const StoreError&) {
                if (attempt > 400)
                    throw std::runtime_error("a cluster node did not start");
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    }
    // Without replicas every node is a master and serves slots. The last option answers the
    // confirmation that redis-cli would otherwise wait for.
    create.insert(create.end(), {"--cluster-replicas", "0", "--cluster-yes"});
    ChildProcess creating(create, dir_.Path() + "/create.log");
    if (creating.Wait(30000) != 0)
        throw std::runtime_error("redis-cli --cluster create failed");
    // redis-cli may finish before all nodes agree on the new layout, so each node is asked for its
    // own view.
    for (int node = 0; node < NODES; ++node) {
        RedisConnection connection("127.0.0.1", ports_[node], 0);
        for (int attempt = 0;; ++attempt) {
            if (Text(connection.Checked({"CLUSTER", "INFO"})).find("cluster_state:ok") !=
                std::string::npos) {
                break;
            }
            if (attempt > 1000)
                throw std::runtime_error("the cluster did not come up");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

std::string RedisClusterProcess::NodeId(int node) const {
    return Text(RedisConnection("127.0.0.1", ports_[node], 0).Checked({"CLUSTER", "MYID"}));
}

int RedisClusterProcess::NodeOf(int slot) const {
    RedisConnection connection("127.0.0.1", ports_[0], 0);
    // Each element holds the first slot, the last slot, and then the nodes serving them, master
    // first. A node's entry has its port at index 1.
    auto slots = connection.Checked({"CLUSTER", "SLOTS"});
    for (std::size_t i = 0; i < slots->elements; ++i) {
        const redisReply& range = *slots->element[i];
        // Both ends belong to the range.
        if (slot >= range.element[0]->integer && slot <= range.element[1]->integer) {
            long long port = range.element[2]->element[1]->integer;
            for (int node = 0; node < NODES; ++node) {
                if (ports_[node] == port)
                    return node;
            }
        }
    }
    throw std::runtime_error("no node serves slot " + std::to_string(slot));
}

void RedisClusterProcess::BeginMove(int slot, int toNode) {
    int fromNode = NodeOf(slot);
    std::string number = std::to_string(slot);
    // The target is prepared first. Once the source is migrating, it answers requests for keys it
    // lacks with an ASK redirect, and the target must then be ready to take them.
    RedisConnection("127.0.0.1", ports_[toNode], 0)
        .Checked({"CLUSTER", "SETSLOT", number, "IMPORTING", NodeId(fromNode)});
    RedisConnection("127.0.0.1", ports_[fromNode], 0)
        .Checked({"CLUSTER", "SETSLOT", number, "MIGRATING", NodeId(toNode)});
}

void RedisClusterProcess::MoveSlot(int slot, int toNode) {
    // The owner has to be looked up before the slot changes hands, as the keys are fetched from
    // it.
    int fromNode = NodeOf(slot);
    std::string to = NodeId(toNode);
    BeginMove(slot, toNode);
    RedisConnection source("127.0.0.1", ports_[fromNode], 0);
    std::string number = std::to_string(slot);
    // Moves up to 100 keys a round until the slot is empty. For 250 keys that is three rounds, and
    // a fourth that finds nothing.
    for (;;) {
        auto keys = source.Checked({"CLUSTER", "GETKEYSINSLOT", number, "100"});
        if (keys->elements == 0)
            break;
        // The 0 is the database on the target and 5000 the timeout in milliseconds. The key names
        // follow KEYS, so one command moves the whole batch.
        std::vector<std::string> migrate{
            "MIGRATE", "127.0.0.1", std::to_string(ports_[toNode]), "", "0", "5000", "KEYS"};
        for (std::size_t i = 0; i < keys->elements; ++i)
            migrate.emplace_back(keys->element[i]->str, keys->element[i]->len);
        source.Checked(migrate);
    }
    // Telling every node directly spares waiting for the news to spread between them. This comes
    // after the keys have moved, because Redis refuses to give away a slot whose keys the node
    // still holds.
    for (int node = 0; node < NODES; ++node) {
        RedisConnection("127.0.0.1", ports_[node], 0)
            .Checked({"CLUSTER", "SETSLOT", number, "NODE", to});
    }
}

}  // namespace server::test
