/*
 * Wraps a blocking hiredis context, turning its failures into StoreError and its replies into
 * owning pointers. The constructor returns only once the server has answered a PING and the
 * database is selected. Command throws on a lost connection but hands error replies back; Checked
 * builds on it and throws on those too.
 */
#include "server/RedisConnection.h"

#include <hiredis/hiredis.h>

#include <cstring>

#include "server/StoreError.h"

namespace server {

namespace {

// Seconds, then microseconds.
constexpr timeval CONNECT_TIMEOUT{2, 0};
constexpr timeval COMMAND_TIMEOUT{2, 0};

}  // namespace

void RedisConnection::ReplyDeleter::operator()(redisReply* reply) const {
    freeReplyObject(reply);
}

RedisConnection::RedisConnection(const std::string& host, int port, int database)
    : where_("redis://" + host + ":" + std::to_string(port) + "/" + std::to_string(database)) {
    context_ = redisConnectWithTimeout(host.c_str(), port, CONNECT_TIMEOUT);
    // hiredis returns null when it cannot allocate, otherwise a context that carries the error and
    // still has to be freed. The reason is copied first because errstr lies inside that context.
    if (!context_ || context_->err) {
        std::string reason = context_ ? context_->errstr : "out of memory";
        if (context_)
            redisFree(context_);
        throw StoreError("cannot connect to " + where_ + ": " + reason);
    }
    redisSetTimeout(context_, COMMAND_TIMEOUT);
    // The destructor does not run for an object whose constructor throws, so the context is freed
    // here.
    try {
        Checked({"PING"});
        // A new connection starts on database 0, so that one needs no SELECT.
        if (database != 0)
            Checked({"SELECT", std::to_string(database)});
    } catch (const StoreError&) {
        redisFree(context_);
        throw;
    }
}

RedisConnection::~RedisConnection() {
    redisFree(context_);
}

// The default empty prefix compares no characters and so matches every error reply.
bool RedisConnection::IsError(const redisReply& reply, const char* prefix) {
    return reply.type == REDIS_REPLY_ERROR &&
           std::strncmp(reply.str, prefix, std::strlen(prefix)) == 0;
}

RedisConnection::Reply RedisConnection::Command(const std::vector<std::string>& arguments) {
    std::vector<const char*> pointers;
    // Passing lengths lets an argument hold spaces or zero bytes without quoting.
    std::vector<std::size_t> lengths;
    for (const auto& argument : arguments) {
        pointers.push_back(argument.data());
        lengths.push_back(argument.size());
    }
    auto* reply = static_cast<redisReply*>(redisCommandArgv(
        context_, static_cast<int>(arguments.size()), pointers.data(), lengths.data()));
    if (!reply) {
        throw StoreError(where_ + ": " + (context_->err ? context_->errstr : "no reply"));
    }
    return Reply(reply);
}

RedisConnection::Reply RedisConnection::Checked(const std::vector<std::string>& arguments) {
    Reply reply = Command(arguments);
    if (reply->type == REDIS_REPLY_ERROR) {
        // Names only the command, not its other arguments; the list must not be empty.
        throw StoreError(where_ + ": " + arguments.front() + ": " + reply->str);
    }
    return reply;
}

}  // namespace server
