/*
 * Lets a handler answer from any thread, at most once. Copies of a responder share one Once, whose
 * atomic flag goes to the first Send or Stream; the winner's work is then dispatched to the
 * connection's loop, and later calls leave the connection alone.
 */
#include "server/HttpResponder.h"

#include <boost/asio/dispatch.hpp>

#include "server/HttpConnection.h"

namespace server {

// The one answer shared by a responder's copies.
class HttpResponder::Once {
  public:
    explicit Once(std::shared_ptr<HttpConnection> connection)
        : connection_(std::move(connection)) {}
    Once(const Once&) = delete;
    Once& operator=(const Once&) = delete;
    // Runs when the last copy is gone. A handler that dropped its responder unanswered would leave
    // the client waiting, so the client gets a 500.
    ~Once() {
        if (!answered_.exchange(true))
            Run([](HttpConnection& connection) { connection.Answer({500, {}, {}}); });
    }

    bool Take() { return !answered_.exchange(true); }

    // On the connection's loop: at once when already there.
    template <typename Work>
    void Run(Work work) {
        // The work holds its own reference, as this object may be gone before it runs.
        auto connection = connection_;
        boost::asio::dispatch(
            connection->Executor(),
            [connection, work = std::move(work)]() mutable { work(*connection); });
    }

    std::weak_ptr<HttpConnection> Connection() const { return connection_; }

  private:
    std::shared_ptr<HttpConnection> connection_;
    std::atomic<bool> answered_ = false;
};

HttpResponder::HttpResponder(std::shared_ptr<HttpConnection> connection)
    : once_(std::make_shared<Once>(std::move(connection))) {}

void HttpResponder::Send(HttpResponse response) const {
    if (!once_->Take())
        return;
    once_->Run([response = std::move(response)](HttpConnection& connection) mutable {
        connection.Answer(std::move(response));
    });
}

std::shared_ptr<EventStream> HttpResponder::Stream(HttpResponse head,
                                                   std::function<void()> closed) const {
    auto stream = std::make_shared<EventStream>(once_->Connection());
    // The caller still gets a stream, already closed; the closed callback is not called.
    if (!once_->Take()) {
        stream->Close();
        return stream;
    }
    once_->Run([stream, head = std::move(head),
                closed = std::move(closed)](HttpConnection& connection) mutable {
        connection.BeginStream(stream, std::move(head), std::move(closed));
    });
    return stream;
}

}  // namespace server
