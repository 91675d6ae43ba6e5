#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace server {

class HttpConnection;

// A server-sent event stream on one connection. Safe from any thread: events are written in
// the order sent, and once the stream is closed sending does nothing.
class EventStream {
  public:
    explicit EventStream(std::weak_ptr<HttpConnection> connection);

    // Writes one event as given, e.g. "event: push\ndata: {...}\n\n".
    void Send(std::string event);
    // Ends the stream once what was sent has been written.
    void Close();
    bool Open() const { return open_; }

  private:
    friend class HttpConnection;

    std::weak_ptr<HttpConnection> connection_;
    std::atomic<bool> open_ = true;
};

}  // namespace server
