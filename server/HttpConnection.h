#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/EventStream.h"
#include "server/HttpResponse.h"

namespace server {

class HttpLoop;

// One client connection, driven by its loop: reads a request, lets its route answer, writes the
// answer, and reads the next, so requests pipelined on one connection are answered in order.
// Every wait has a deadline: for the next request, for a request's bytes, for the client to
// take its answer. An event stream replaces the answer and keeps the connection until closed.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
  public:
    HttpConnection(boost::asio::ip::tcp::socket socket, HttpLoop& loop);

    void Start();
    // The handler's answer; on the loop.
    void Answer(HttpResponse response);
    // The handler's stream head; on the loop.
    void BeginStream(std::shared_ptr<EventStream> stream, HttpResponse head,
                     std::function<void()> closed);
    // An event for the open stream, or its end when event is empty; on the loop.
    void QueueEvent(std::string event);
    // The server stops: close now when idle, else once the answer is out.
    void Stop();

    boost::asio::any_io_executor Executor() { return socket_.get_executor(); }

  private:
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;
    enum class Phase { IDLE, READING, HANDLING, WRITING, STREAMING, CLOSED };

    void NextRequest();
    void Read();
    void Parse();
    void Refuse(boost::beast::error_code error);
    void Dispatch();
    void Write();
    void Written();
    void Arm(std::chrono::milliseconds timeout);
    void TimedOut();
    void WatchStreamClient();
    void Close();
    std::string Head(const HttpResponse& response, bool withLength) const;

    using Work = boost::asio::executor_work_guard<boost::asio::any_io_executor>;

    boost::asio::ip::tcp::socket socket_;
    boost::asio::steady_timer timer_;
    HttpLoop& loop_;
    std::string remoteAddress_;
    boost::beast::flat_buffer input_;
    std::optional<Parser> parser_;
    Phase phase_ = Phase::IDLE;
    // Held while a handler owes an answer that may come from another thread, so a stopping
    // loop runs until it arrives.
    std::optional<Work> awaitingAnswer_;
    bool keepAlive_ = true;

    // The request in flight, for its log line.
    std::string method_;
    std::string path_;
    std::chrono::steady_clock::time_point started_;

    std::string output_;   // being written: a head, or stream events
    HttpResponse answer_;  // its body being written after the head
    std::string pending_;  // stream events waiting for the write in progress
    bool writing_ = false;
    std::shared_ptr<EventStream> stream_;
    std::function<void()> streamClosed_;
    bool streamEnding_ = false;
};

}  // namespace server
