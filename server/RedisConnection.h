#pragma once

#include <memory>
#include <string>
#include <vector>

struct redisContext;
struct redisReply;

namespace server {

// One blocking hiredis connection, used by one thread at a time.
class RedisConnection {
  public:
    struct ReplyDeleter {
        void operator()(redisReply* reply) const;
    };
    using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

    // Connects and selects the database; throws StoreError.
    RedisConnection(const std::string& host, int port, int database);
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;
    ~RedisConnection();

    // The reply, which may be an error reply; throws StoreError when the connection failed,
    // after which the connection must not be used again.
    Reply Command(const std::vector<std::string>& arguments);
    // As Command, but an error reply throws StoreError too.
    Reply Checked(const std::vector<std::string>& arguments);

    static bool IsError(const redisReply& reply, const char* prefix = "");

  private:
    redisContext* context_ = nullptr;
    std::string where_;
};

}  // namespace server
