// The HTTP core on its own: a route table of test handlers, raw bytes on loopback.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <sstream>
#include <thread>

#include "RawConnection.h"
#include "server/HttpRoutes.h"
#include "server/HttpServer.h"

namespace server::test {
namespace {

using namespace std::chrono_literals;

HttpResponse Text(std::string body) {
    return {200, {{"Content-Type", "text/plain"}}, std::move(body)};
}

class HttpServerTest : public testing::Test {
  protected:
    // The routes are in place before the server runs. Port 0 lets the system choose a free port,
    // which Bind returns, and Run blocks, so it gets a thread of its own.
    HttpServerTest() {
        routes.Add("GET", "/echo", [](HttpRequest& request, HttpResponder reply) {
            reply.Send(Text(request.path + "?" + request.query));
        });
        // Answers later from another thread, as a store's commit would.
        routes.Add("POST", "/later", [](HttpRequest& request, HttpResponder reply) {
            // The handler has returned by the time this thread answers, so it takes copies of the
            // responder and the body instead of referring to the request.
            std::thread([reply, body = request.body] {
                std::this_thread::sleep_for(30ms);
                reply.Send(Text("later " + body));
            }).detach();
        });
        // Its middle is shared with every answer and written without a copy.
        routes.Add("GET", "/shared",
                   [shared = std::make_shared<const std::string>("middle")](HttpRequest&,
                                                                            HttpResponder reply) {
                       reply.Send({200, {}, "head-", shared, "-end"});
                   });
        // Hands the open stream over to the test's thread. A promise can be set only once, so a
        // test may ask for /events a single time.
        routes.Add("GET", "/events", [this](HttpRequest&, HttpResponder reply) {
            stream.set_value(reply.Stream({200, {{"Content-Type", "text/event-stream"}}, {}},
                                          [this] { streamClosed = true; }));
        });
        port = http.Bind("127.0.0.1", 0);
        runner = std::thread([this] { http.Run(); });
    }
    // Stop comes first, because join waits for Run to return. A test that has stopped the server
    // and joined the thread itself leaves runner no longer joinable.
    ~HttpServerTest() override {
        http.Stop();
        if (runner.joinable())
            runner.join();
    }

    // Static, because it is called to initialise http while the fixture is still being built.
    static HttpSettings Settings() {
        HttpSettings settings;
        settings.loops = 2;
        settings.maxConnections = 6;
        settings.requestTimeout = 300ms;
        // Far from the request timeout, so that load on the machine cannot blur the two.
        settings.idleTimeout = 2000ms;
        settings.eventKeepAlive = 200ms;
        return settings;
    }

    // The log and the routes are declared before http, which is built from them, and so they are
    // also destroyed after it.
    std::ostringstream logText;
    LineLog log{logText};
    HttpRoutes routes;
    HttpServer http{routes, log, Settings()};
    int port = 0;
    std::thread runner;
    std::promise<std::shared_ptr<EventStream>> stream;
    std::atomic<bool> streamClosed = false;
};

TEST_F(HttpServerTest, AnswersPipelinedRequestsAllAndInOrder) {
    RawConnection client(port);
    // Four requests in a single write. The second is answered only after 30 ms, so the replies to
    // the third and fourth have to be held back behind it. In the last one %68 is the letter h, so
    // the path must be decoded before the route is looked up.
    client.Send(
        "GET /echo?first HTTP/1.1\r\nHost: a\r\n\r\n"
        "POST /later HTTP/1.1\r\nHost: a\r\nContent-Length: 6\r\n\r\nsecond"
        "HEAD /echo?third HTTP/1.1\r\nHost: a\r\n\r\n"
        "GET /ec%68o?fourth HTTP/1.1\r\nHost: a\r\n\r\n");
    std::string replies = client.ReadUntil("/echo?fourth");
    std::size_t first = replies.find("/echo?first");
    std::size_t second = replies.find("later second");
    std::size_t fourth = replies.find("/echo?fourth");
    ASSERT_NE(first, std::string::npos) << replies;
    ASSERT_NE(second, std::string::npos) << replies;
    ASSERT_NE(fourth, std::string::npos) << replies;
    EXPECT_LT(first, second);
    EXPECT_LT(second, fourth);
    // HEAD: the GET handler's headers, no body.
    EXPECT_EQ(replies.find("/echo?third"), std::string::npos);
    // "/echo?third" would be 11 bytes. The next status line follows directly on the blank line,
    // which shows that the length was announced but no body sent.
    EXPECT_NE(replies.find("Content-Length: 11\r\n\r\nHTTP/1.1 200"), std::string::npos) << replies;
}

TEST_F(HttpServerTest, WritesASharedBodyBetweenItsOwnTextAndItsEnd) {
    RawConnection client(port);
    client.Send(
        "HEAD /shared HTTP/1.1\r\nHost: a\r\n\r\n"
        "GET /shared HTTP/1.1\r\nHost: a\r\n\r\n");
    // 15 is the sum of the three parts: "head-" 5, "middle" 6 and "-end" 4. HEAD must announce the
    // same length as GET.
    std::string replies = client.ReadUntil("-end");
    EXPECT_NE(replies.find("Content-Length: 15\r\n\r\nHTTP/1.1 200"), std::string::npos) << replies;
    EXPECT_NE(replies.find("Content-Length: 15\r\n\r\nhead-middle-end"), std::string::npos)
        << replies;
}

TEST_F(HttpServerTest, RefusesAmbiguousFramingAndUnknownRoutes) {
    // In the first three cases the end of the body is open to two readings. With lengths 3 and 4,
    // for instance, the "d" would be either the last byte of the body or the start of another
    // request. Both orders of Content-Length and Transfer-Encoding are tried, so neither header
    // may win just by coming first.
    const std::pair<std::string, std::string> cases[] = {
        {"POST /later HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd",
         "HTTP/1.1 400"},
        {"POST /later HTTP/1.1\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n"
         "3\r\nabc\r\n0\r\n\r\n",
         "HTTP/1.1 400"},
        {"POST /later HTTP/1.1\r\nTransfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\n"
         "3\r\nabc\r\n0\r\n\r\n",
         "HTTP/1.1 400"},
        {"GET /nowhere HTTP/1.1\r\n\r\n", "HTTP/1.1 404"},
        {"DELETE /echo HTTP/1.1\r\n\r\n", "HTTP/1.1 405"},
    };
    for (const auto& [request, expected] : cases) {
        // A new connection for each case, so bytes left over from one cannot be taken for part of
        // the next.
        RawConnection client(port);
        client.Send(request);
        std::string reply = client.ReadUntil("\r\n\r\n");
        EXPECT_EQ(reply.substr(0, expected.size()), expected) << request;
    }
    RawConnection client(port);
    client.Send("DELETE /echo HTTP/1.1\r\n\r\n");
    // Only GET was added for /echo; HEAD is allowed along with it and must be listed.
    EXPECT_NE(client.ReadUntil("\r\n\r\n").find("Allow: GET, HEAD\r\n"), std::string::npos);
}

TEST_F(HttpServerTest, CutsOffIdleAndTricklingClientsWhileServingOthers) {
    // Timers never fire early, so the lower bounds are exact; the upper bound only has to tell
    // the request timeout from the much longer idle one, which leaves a loaded machine room.
    // Taken before connecting: the server may accept, and start its idle timer, before the
    // connect call returns here.
    const auto connecting = std::chrono::steady_clock::now();
    // This client never sends a byte, so only the idle timeout can end it. The next one sends a
    // request that lacks its closing blank line, which puts it under the request timeout.
    RawConnection idle(port);
    RawConnection trickling(port);
    trickling.Send("GET /echo HTTP/1.1\r\nHost: a\r\n");
    const auto sent = std::chrono::steady_clock::now();
    // Others are served meanwhile.
    RawConnection normal(port);
    normal.Send("GET /echo?now HTTP/1.1\r\n\r\n");
    EXPECT_NE(normal.ReadUntil("/echo?now", 1000).find("/echo?now"), std::string::npos);

    EXPECT_TRUE(trickling.ClosedWithin(3000));
    const auto trickled = std::chrono::steady_clock::now() - sent;
    EXPECT_GE(trickled, 300ms) << "request timeout 300 ms";
    EXPECT_LT(trickled, 1500ms) << "the request timeout, not the idle one";
    EXPECT_TRUE(idle.ClosedWithin(5000));
    EXPECT_GE(std::chrono::steady_clock::now() - connecting, 2000ms) << "idle timeout 2 s";
}

TEST_F(HttpServerTest, ClosesConnectionsPastTheCapAndServesAgainBelowIt) {
    std::vector<std::unique_ptr<RawConnection>> held;
    // Six is maxConnections in Settings(). Waiting for each answer makes sure the server has
    // accepted that connection before the next is opened, so the one after the loop is certain to
    // be the seventh.
    for (int i = 0; i < 6; ++i) {
        held.push_back(std::make_unique<RawConnection>(port));
        held.back()->Send("GET /echo?held HTTP/1.1\r\n\r\n");
        ASSERT_NE(held.back()->ReadUntil("?held").find("?held"), std::string::npos);
    }
    RawConnection refused(port);
    EXPECT_TRUE(refused.ClosedWithin(1000));
    // Destroying the clients closes their sockets; the pause gives the server time to notice and
    // count them out.
    held.clear();
    std::this_thread::sleep_for(50ms);
    RawConnection served(port);
    served.Send("GET /echo?again HTTP/1.1\r\n\r\n");
    EXPECT_NE(served.ReadUntil("?again").find("?again"), std::string::npos);
}

TEST_F(HttpServerTest, StreamsEventsFromAnyThreadKeepsThemAliveAndEndsThemOnStop) {
    RawConnection client(port);
    client.Send("GET /events HTTP/1.1\r\n\r\n");
    // Waits until the handler has opened the stream, since the request may still be on its way
    // when Send returns.
    auto events = stream.get_future().get();
    // The join makes sure "one" is sent before "two", although they come from different threads.
    std::thread([events] { events->Send("data: one\n\n"); }).join();
    events->Send("data: two\n\n");
    std::string received = client.ReadUntil("data: two\n\n");
    // The length of a stream is not known when its headers are written, so none may be announced.
    EXPECT_EQ(received.find("Content-Length"), std::string::npos);
    EXPECT_NE(received.find("text/event-stream\r\n"), std::string::npos);
    EXPECT_LT(received.find("data: one"), received.find("data: two"));
    // Past the idle timeout with nothing to say, a comment keeps it open.
    EXPECT_NE(client.ReadUntil("\n:\n\n", 1000).find("\n:\n\n"), std::string::npos);
    EXPECT_TRUE(events->Open());

    http.Stop();
    EXPECT_TRUE(client.ClosedWithin(2000));
    // Once Run has returned, the closing callback must have been called, so the flag can be
    // checked without waiting.
    runner.join();
    EXPECT_TRUE(streamClosed);
    EXPECT_FALSE(events->Open());
    events->Send("data: late\n\n");  // does nothing
}

}  // namespace
}  // namespace server::test
