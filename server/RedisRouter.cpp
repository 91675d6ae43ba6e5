/*
 * Turns a hash tag into a slot, the slot into a node's address and the address into a connection,
 * then follows redirections up to MAX_REDIRECTIONS. Run does so on the calling thread with a
 * connection leased from the node's pool; Send does it through callbacks on links kept by the
 * calling loop. Both read the same slot map and share Redirected, so a MOVED met by one steers
 * later commands of the other. The constructor fills the map before either can run; after that,
 * mutex_ guards map and pools and is released before a command goes out.
 */
#include "server/RedisRouter.h"

#include <hiredis/hiredis.h>

#include <cstdlib>

#include "server/HttpLoop.h"
#include "server/StoreError.h"

namespace server {

namespace {

// CRC16/XMODEM, the checksum Redis Cluster takes of keys.
std::uint16_t Crc16(std::string_view bytes) {
    std::uint16_t crc = 0;
    for (unsigned char byte : bytes) {
        crc = static_cast<std::uint16_t>(crc ^ (byte << 8));
        for (int bit = 0; bit < 8; ++bit) {
            // The arithmetic is done in int, so the cast is what drops the bit shifted out of the
            // 16.
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
        }
    }
    return crc;
}

// "host:port" of a node, with the host as the node reports it (an IPv6 host has colons).
std::pair<std::string, int> HostAndPort(const std::string& address) {
    std::size_t colon = address.rfind(':');
    return {address.substr(0, colon), std::atoi(address.c_str() + colon + 1)};
}

// The address of a MOVED or ASK error: "MOVED 3999 127.0.0.1:6381".
std::string RedirectTarget(const redisReply& reply) {
    std::string_view text(reply.str, reply.len);
    std::size_t space = text.rfind(' ');
    return std::string(text.substr(space + 1));
}

std::string Text(const redisReply& reply) {
    return std::string(reply.str, reply.len);
}

}  // namespace

std::uint16_t RedisRouter::SlotOf(std::string_view key) {
    // Takes the first '{' and the first '}' after it: "a{b}c{d}" is hashed as "b". With nothing
    // between the braces, as in "{}x", or no closing brace, the whole key is hashed.
    std::size_t open = key.find('{');
    if (open != std::string_view::npos) {
        std::size_t close = key.find('}', open + 1);
        if (close != std::string_view::npos && close > open + 1)
            key = key.substr(open + 1, close - open - 1);
    }
    return static_cast<std::uint16_t>(Crc16(key) % SLOTS);
}

RedisRouter::RedisRouter(const std::string& host, int port, int database)
    : database_(database), first_(host + ":" + std::to_string(port)) {
    auto connection = PoolFor(first_).Acquire();
    ReadSlotMap(*connection);
}

RedisRouter::Pool& RedisRouter::PoolFor(const std::string& address) {
    std::lock_guard lock(mutex_);
    // A new address gets an empty entry, filled under the same lock so that two threads cannot
    // build two pools for one node. The reference returned stays valid after unlocking, as map
    // entries do not move and none is erased.
    auto& pool = pools_[address];
    if (!pool) {
        auto [host, port] = HostAndPort(address);
        int database = database_;
        pool = std::make_unique<Pool>([host = host, port = port, database] {
            return std::make_unique<RedisConnection>(host, port, database);
        });
    }
    return *pool;
}

void RedisRouter::ReadSlotMap(RedisConnection& connection) {
    RedisConnection::Reply slots = connection.Command({"CLUSTER", "SLOTS"});
    if (slots->type != REDIS_REPLY_ARRAY) {
        // Not a cluster: the one node holds everything.
        std::lock_guard lock(mutex_);
        owners_.fill(first_);
        return;
    }
    std::lock_guard lock(mutex_);
    cluster_ = true;
    // Slots that no range covers keep the first node, so OwnerOf has an address for them and a
    // MOVED can correct it.
    owners_.fill(first_);
    for (std::size_t i = 0; i < slots->elements; ++i) {
        const redisReply& range = *slots->element[i];
        if (range.type != REDIS_REPLY_ARRAY || range.elements < 3 ||
            range.element[2]->type != REDIS_REPLY_ARRAY || range.element[2]->elements < 2) {
            throw StoreError("redis: unexpected CLUSTER SLOTS reply");
        }
        const redisReply& primary = *range.element[2];
        std::string host = Text(*primary.element[0]);
        if (host.empty())
            host = HostAndPort(first_).first;  // a node that does not know its own address
        std::string address = host + ":" + std::to_string(primary.element[1]->integer);
        // Both ends of a range belong to it: 0 to 5460 sets 5461 entries. The test against SLOTS
        // keeps a larger end from writing past the array.
        for (long long slot = range.element[0]->integer;
             slot <= range.element[1]->integer && slot < static_cast<long long>(SLOTS); ++slot) {
            owners_[static_cast<std::size_t>(slot)] = address;
        }
    }
}

RedisConnection::Reply RedisRouter::RunOn(const std::string& address,
                                          const std::vector<std::string>& command, bool asking) {
    auto connection = PoolFor(address).Acquire();
    try {
        // ASKING counts for the next command on its connection alone, so both go out on the one
        // lease.
        if (asking)
            connection->Checked({"ASKING"});
        return connection->Command(command);
    } catch (const StoreError&) {
        // It may be half-way through a reply; a fresh one is opened next time.
        connection.Discard();
        throw;
    }
}

std::string RedisRouter::OwnerOf(std::uint16_t slot) {
    std::lock_guard lock(mutex_);
    // Copied under the lock, since another thread's MOVED may assign this string at any moment.
    return owners_[slot];
}

bool RedisRouter::Redirected(const redisReply& reply, std::uint16_t slot, std::string& address,
                             bool& asking) {
    if (!cluster_)
        return false;
    if (RedisConnection::IsError(reply, "MOVED ")) {
        // The slot has a new owner for good.
        address = RedirectTarget(reply);
        asking = false;
        std::lock_guard lock(mutex_);
        owners_[slot] = address;
        return true;
    }
    if (RedisConnection::IsError(reply, "ASK ")) {
        // The slot is moving: this command only goes to its new owner.
        address = RedirectTarget(reply);
        asking = true;
        return true;
    }
    return false;
}

RedisConnection::Reply RedisRouter::Run(const std::string& hashTag,
                                        const std::vector<std::string>& command) {
    std::uint16_t slot = SlotOf("{" + hashTag + "}");
    std::string address = OwnerOf(slot);
    bool asking = false;
    for (int redirection = 0;; ++redirection) {
        RedisConnection::Reply reply = RunOn(address, command, asking);
        // The limit is tested first: with 5 redirections allowed, a command goes out at most 6
        // times, and the sixth reply is returned as it is, even a MOVED, without touching the map.
        if (redirection >= MAX_REDIRECTIONS || !Redirected(*reply, slot, address, asking))
            return reply;
    }
}

// A loop's connections, one per node; a failed one is replaced on its next command.
struct RedisRouter::LoopLinks {
    boost::asio::io_context& context;
    int database;
    std::map<std::string, std::unique_ptr<RedisLoopConnection>> nodes;

    RedisLoopConnection& For(const std::string& address) {
        std::unique_ptr<RedisLoopConnection>& node = nodes[address];
        if (!node || !node->Usable()) {
            auto [host, port] = HostAndPort(address);
            node = std::make_unique<RedisLoopConnection>(context, host, port, database);
        }
        return *node;
    }
};

void RedisRouter::Send(const std::string& hashTag, std::vector<std::string> command,
                       RedisLoopConnection::Callback done) {
    HttpLoop& loop = *HttpLoop::Current();
    LoopLinks& links = loop.Keep<LoopLinks>(this, [&] {
        return std::make_shared<LoopLinks>(LoopLinks{loop.Context(), database_, {}});
    });
    std::uint16_t slot = SlotOf("{" + hashTag + "}");
    // The command moves into shared storage, so a redirection can send it again without copying
    // its strings.
    SendOn(links, OwnerOf(slot), slot,
           std::make_shared<const std::vector<std::string>>(std::move(command)), std::move(done), 0,
           false);
}

void RedisRouter::SendOn(LoopLinks& links, const std::string& address, std::uint16_t slot,
                         const Command& command, RedisLoopConnection::Callback done,
                         int redirection, bool asking) {
    RedisLoopConnection& node = links.For(address);
    // Pipelined: the node answers ASKING, then the command, in order.
    if (asking)
        node.Send({"ASKING"}, [](redisReply*) {});
    // address may be a local string of the callback that called SendOn, so it is used up before
    // this point and not captured. The router and links are held by pointer and reference and must
    // outlive the reply. A null reply skips Redirected and reaches done as a failure.
    node.Send(*command, [this, &links, slot, command, done = std::move(done),
                         redirection](redisReply* reply) {
        std::string target;
        bool askNext = false;
        if (reply && redirection < MAX_REDIRECTIONS && Redirected(*reply, slot, target, askNext)) {
            SendOn(links, target, slot, command, done, redirection + 1, askNext);
            return;
        }
        done(reply);
    });
}

}  // namespace server
