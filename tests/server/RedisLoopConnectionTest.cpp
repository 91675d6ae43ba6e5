/*
 * Drives a Redis connection that lives on an io_context, once against a listener that never
 * replies and once against a real redis-server. Everything runs on the test's own thread: Send
 * takes a callback, and replies and timeouts are handled only while the test runs the context. The
 * two tests bound the timeout from both sides: it must end a wait for a reply, yet leave an idle
 * connection open.
 */
#include "server/RedisLoopConnection.h"

#include <gtest/gtest.h>
#include <hiredis/hiredis.h>

#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <optional>
#include <string>

#include "RedisServerProcess.h"

namespace {

using namespace std::chrono_literals;
using boost::asio::ip::tcp;

constexpr auto SHORT_TIMEOUT = 100ms;

// Runs the loop until `done` holds or `limit` has passed.
template <class Done>
void RunUntil(boost::asio::io_context& context, Done done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // Each pass runs one handler or waits 10 ms, so both conditions are checked again soon even
    // when nothing arrives.
    while (!done() && std::chrono::steady_clock::now() < end)
        context.run_one_for(10ms);
}

// What a command got back: nothing yet, nullptr (as ""), or the reply's text.
struct Answer {
    // Set on failure too, so waiting for text ends either way; failed then tells nullptr from an
    // empty reply.
    std::optional<std::string> text;
    bool failed = false;
    server::RedisLoopConnection::Callback Take() {
        // The callback writes through this, so the Answer has to stay in place until its reply has
        // come.
        return [this](redisReply* reply) {
            failed = reply == nullptr;
            text = reply ? std::string(reply->str, reply->len) : std::string();
        };
    }
};

TEST(RedisLoopConnection, ARedisThatStopsAnsweringIsLetGoAndItsWaitingCommandsFail) {
    boost::asio::io_context context;
    // A listener that takes the connection and never says a word.
    tcp::acceptor silent(context, tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0));
    tcp::socket held(context);
    silent.async_accept(held, [](const boost::system::error_code&) {});
    server::RedisLoopConnection connection(context, "127.0.0.1", silent.local_endpoint().port(), 0,
                                           SHORT_TIMEOUT);
    Answer first, second;
    connection.Send({"PING"}, first.Take());
    connection.Send({"PING"}, second.Take());
    const auto start = std::chrono::steady_clock::now();
    RunUntil(
        context, [&] { return first.text && second.text; }, 5000ms);
    // Ten times the 100 ms timeout leaves room for a slow machine; the 5000 ms above only keeps a
    // hang from blocking the run.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms);
    EXPECT_TRUE(first.failed);
    EXPECT_TRUE(second.failed);
    EXPECT_FALSE(connection.Usable());
}

TEST(RedisLoopConnection, AConnectionWithNothingAwaitedStaysOpenHoweverLongItIsQuiet) {
    server::test::RedisServerProcess redis;
    boost::asio::io_context context;
    server::RedisLoopConnection connection(context, "127.0.0.1", redis.Port(), 0, SHORT_TIMEOUT);
    Answer before;
    connection.Send({"PING"}, before.Take());
    RunUntil(
        context, [&] { return before.text.has_value(); }, 5000ms);
    EXPECT_EQ(before.text, "PONG");
    // The loop keeps running for 500 ms, five timeouts, so a timer wrongly left armed after the
    // PONG would fire here.
    context.run_for(5 * SHORT_TIMEOUT);
    ASSERT_TRUE(connection.Usable());
    Answer after;
    connection.Send({"PING"}, after.Take());
    RunUntil(
        context, [&] { return after.text.has_value(); }, 5000ms);
    EXPECT_EQ(after.text, "PONG");
}

}  // namespace
