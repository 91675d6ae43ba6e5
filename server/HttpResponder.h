#pragma once

#include <functional>
#include <memory>

#include "server/EventStream.h"
#include "server/HttpResponse.h"

namespace server {

class HttpConnection;

// The answer to one request, to be given once from any thread. Copies share the one answer;
// when the last copy goes unanswered the client gets 500, so a request is never left hanging.
class HttpResponder {
  public:
    explicit HttpResponder(std::shared_ptr<HttpConnection> connection);

    // Answers the request; later calls (and calls after Stream) do nothing.
    void Send(HttpResponse response) const;
    // Answers with the head of an endless response: status and headers now, then the events
    // pushed through the stream. closed runs on the connection's loop once the stream has
    // ended, whoever ended it (the handler, the client, or the server stopping).
    std::shared_ptr<EventStream> Stream(HttpResponse head, std::function<void()> closed = {}) const;

  private:
    class Once;

    std::shared_ptr<Once> once_;
};

}  // namespace server
