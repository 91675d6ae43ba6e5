#pragma once

#include <boost/asio/io_context.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct redisAsyncContext;
struct redisReply;

namespace server {

// One asynchronous hiredis connection driven by an event loop: hiredis asks to be told when its
// socket is readable or writable, and a stream descriptor on the loop tells it. Commands are
// pipelined: each is written at once and its reply handed back in order. Used on the loop's
// thread only.
class RedisLoopConnection {
  public:
    // The reply, which hiredis frees once the callback returns; nullptr when the connection
    // failed or closed first.
    using Callback = std::function<void(redisReply* reply)>;

    // Starts connecting and selects the database; commands sent meanwhile wait for it.
    RedisLoopConnection(boost::asio::io_context& context, const std::string& host, int port,
                        int database);
    RedisLoopConnection(const RedisLoopConnection&) = delete;
    RedisLoopConnection& operator=(const RedisLoopConnection&) = delete;
    // Replies still awaited are handed nullptr.
    ~RedisLoopConnection();

    // False once the connection has failed: it takes no more commands.
    bool Usable() const { return context_ != nullptr; }
    void Send(const std::vector<std::string>& arguments, Callback callback);

  private:
    class Watch;

    redisAsyncContext* context_ = nullptr;
};

}  // namespace server
