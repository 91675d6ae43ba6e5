/*
 * Passes events to the connection's executor, whose tasks do the queueing. The stream holds the
 * connection weakly, but each posted task keeps it alive.
 */
#include "server/EventStream.h"

#include <boost/asio/post.hpp>

#include "server/HttpConnection.h"

namespace server {

EventStream::EventStream(std::weak_ptr<HttpConnection> connection)
    : connection_(std::move(connection)) {}

void EventStream::Send(std::string event) {
    auto connection = connection_.lock();
    // Empty events are dropped because Close queues one as the end mark.
    if (!open_ || !connection || event.empty())
        return;
    boost::asio::post(connection->Executor(), [connection, event = std::move(event)]() mutable {
        connection->QueueEvent(std::move(event));
    });
}

void EventStream::Close() {
    auto connection = connection_.lock();
    // The exchange lets only the first Close post.
    if (!open_.exchange(false) || !connection)
        return;
    boost::asio::post(connection->Executor(), [connection] { connection->QueueEvent({}); });
}

}  // namespace server
