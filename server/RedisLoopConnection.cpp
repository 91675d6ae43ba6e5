#include "server/RedisLoopConnection.h"

#include <hiredis/async.h>
#include <hiredis/hiredis.h>

#include <boost/asio/posix/stream_descriptor.hpp>

namespace server {

// hiredis's event hooks on a stream descriptor. hiredis wants to hear of readiness for as long
// as it has asked for it, so a finished wait is armed again while the wish holds. The socket
// is hiredis's: the descriptor lets it go, never closes it. Shared with the waits in flight,
// which find it detached once hiredis has freed its context.
class RedisLoopConnection::Watch : public std::enable_shared_from_this<Watch> {
  public:
    Watch(boost::asio::io_context& context, redisAsyncContext* redis)
        : redis_(redis), socket_(context, redis->c.fd) {}

    static void Attach(boost::asio::io_context& context, redisAsyncContext* redis) {
        auto* watch = new std::shared_ptr<Watch>(std::make_shared<Watch>(context, redis));
        redis->ev.data = watch;
        redis->ev.addRead = [](void* data) { Of(data).Want(Of(data).reading_, READ); };
        redis->ev.delRead = [](void* data) { Of(data).reading_.wanted = false; };
        redis->ev.addWrite = [](void* data) { Of(data).Want(Of(data).writing_, WRITE); };
        redis->ev.delWrite = [](void* data) { Of(data).writing_.wanted = false; };
        redis->ev.cleanup = [](void* data) {
            auto* owner = static_cast<std::shared_ptr<Watch>*>(data);
            (*owner)->Detach();
            delete owner;
        };
    }

  private:
    enum Direction { READ, WRITE };
    struct Interest {
        bool wanted = false;
        bool waiting = false;
    };

    static Watch& Of(void* data) { return **static_cast<std::shared_ptr<Watch>*>(data); }

    void Want(Interest& interest, Direction direction) {
        interest.wanted = true;
        if (interest.waiting || !redis_)
            return;
        interest.waiting = true;
        auto wait = direction == READ ? boost::asio::posix::stream_descriptor::wait_read
                                      : boost::asio::posix::stream_descriptor::wait_write;
        socket_.async_wait(wait, [self = shared_from_this(), &interest,
                                  direction](const boost::system::error_code& error) {
            interest.waiting = false;
            if (error || !self->redis_ || !interest.wanted)
                return;
            // Either may free the context, which detaches this watch.
            if (direction == READ)
                redisAsyncHandleRead(self->redis_);
            else
                redisAsyncHandleWrite(self->redis_);
            if (self->redis_ && interest.wanted)
                self->Want(interest, direction);
        });
    }

    // hiredis frees its context on every failure (of the connect too) and calls this first.
    void Detach() {
        static_cast<RedisLoopConnection*>(redis_->data)->context_ = nullptr;
        redis_ = nullptr;
        socket_.cancel();
        socket_.release();
    }

    redisAsyncContext* redis_;
    boost::asio::posix::stream_descriptor socket_;
    Interest reading_;
    Interest writing_;
};

// What a command waits with: its callback, and the connection to tell of the reply.
struct RedisLoopConnection::Pending {
    RedisLoopConnection* connection;
    Callback callback;

    static void Deliver(redisAsyncContext*, void* reply, void* data) {
        std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
        pending->connection->Replied();
        pending->callback(static_cast<redisReply*>(reply));
    }
};

RedisLoopConnection::RedisLoopConnection(boost::asio::io_context& context, const std::string& host,
                                         int port, int database, std::chrono::milliseconds timeout)
    : timeout_(timeout), silence_(context) {
    redisAsyncContext* redis = redisAsyncConnect(host.c_str(), port);
    if (!redis)
        return;
    if (redis->err) {
        redisAsyncFree(redis);
        return;
    }
    context_ = redis;
    redis->data = this;
    Watch::Attach(context, redis);
    if (database != 0)
        Send({"SELECT", std::to_string(database)}, [](redisReply*) {});
}

RedisLoopConnection::~RedisLoopConnection() {
    if (context_)
        redisAsyncFree(context_);
}

void RedisLoopConnection::WatchForSilence() {
    if (watching_)
        return;
    watching_ = true;
    silence_.expires_after(timeout_);
    silence_.async_wait([this, seen = replies_](const boost::system::error_code& error) {
        if (error)
            return;  // cancelled: the connection may be gone
        watching_ = false;
        if (!context_ || awaited_ == 0)
            return;
        if (replies_ == seen) {
            // Freeing hands every waiting command nullptr and detaches the context.
            redisAsyncFree(context_);
            return;
        }
        WatchForSilence();
    });
}

void RedisLoopConnection::Send(const std::vector<std::string>& arguments, Callback callback) {
    if (!context_) {
        callback(nullptr);
        return;
    }
    std::vector<const char*> pointers;
    std::vector<std::size_t> lengths;
    for (const auto& argument : arguments) {
        pointers.push_back(argument.data());
        lengths.push_back(argument.size());
    }
    auto* pending = new Pending{this, std::move(callback)};
    if (redisAsyncCommandArgv(context_, &Pending::Deliver, pending,
                              static_cast<int>(arguments.size()), pointers.data(),
                              lengths.data()) != REDIS_OK) {
        std::unique_ptr<Pending> refused(pending);
        refused->callback(nullptr);
        return;
    }
    ++awaited_;
    WatchForSilence();
}

}  // namespace server
