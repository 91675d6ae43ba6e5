#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct redisAsyncContext;
struct redisReply;

namespace server {

// One asynchronous hiredis connection driven by an event loop: hiredis asks to be told when its
// socket is readable or writable, and a stream descriptor on the loop tells it. Commands are
// pipelined: each is written at once and its reply handed back in order. A Redis that stops
// answering is let go: when replies are awaited and none has come for `timeout`, the connection
// is closed, its waiting commands are handed nullptr and it takes no more. Used on the loop's
// thread only.
class RedisLoopConnection {
  public:
    // The reply, which hiredis frees once the callback returns; nullptr when the connection
    // failed or closed first.
    using Callback = std::function<void(redisReply* reply)>;

    // Starts connecting and selects the database; commands sent meanwhile wait for it.
    RedisLoopConnection(boost::asio::io_context& context, const std::string& host, int port,
                        int database,
                        std::chrono::milliseconds timeout = std::chrono::milliseconds(2000));
    RedisLoopConnection(const RedisLoopConnection&) = delete;
    RedisLoopConnection& operator=(const RedisLoopConnection&) = delete;
    // Replies still awaited are handed nullptr.
    ~RedisLoopConnection();

    // False once the connection has failed: it takes no more commands.
    bool Usable() const { return context_ != nullptr; }
    void Send(const std::vector<std::string>& arguments, Callback callback);

  private:
    class Watch;
    struct Pending;

    // Looks every `timeout_` while replies are awaited: none since the last look means Redis is
    // gone quiet.
    void WatchForSilence();
    void Replied() {
        ++replies_;
        --awaited_;
    }

    redisAsyncContext* context_ = nullptr;
    std::chrono::milliseconds timeout_;
    boost::asio::steady_timer silence_;
    bool watching_ = false;
    std::uint64_t replies_ = 0;
    std::size_t awaited_ = 0;
};

}  // namespace server
