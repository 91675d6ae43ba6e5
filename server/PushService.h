#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Clock.h"
#include "server/EventStore.h"
#include "server/EventStream.h"
#include "server/HttpRequest.h"
#include "server/HttpResponse.h"
#include "server/HttpRoutes.h"
#include "server/LineLog.h"
#include "server/StoreWorkers.h"

namespace server {

// Push messages on the route table:
//   POST {base}push/register   device_id, app_id (form body): the device may open a stream
//   GET  {base}push/stream?device_id=...
//                              a server-sent event stream of the device's messages
//   POST {base}push/send       {"title", "text", "device_id"?} to every open stream, or to one
//                              device's; only with the operator's token (Authorization: Bearer)
// Without a token configured, sending is off: no token is built in. Thread-safe.
class PushService {
  public:
    static constexpr std::size_t MAX_TITLE_BYTES = 100;
    static constexpr std::size_t MAX_TEXT_BYTES = 500;
    static constexpr std::size_t MAX_APP_ID = 100;
    // Streams kept per device; a newer one closes the oldest.
    static constexpr std::size_t STREAMS_PER_DEVICE = 4;

    PushService(EventStore& store, const Clock& clock, LineLog& log, std::string operatorToken);

    // Registering and opening a stream ask the store: that runs on the workers.
    void Register(HttpRoutes& routes, const std::string& basePath, StoreWorkers& workers);
    HttpResponse RegisterDevice(const HttpRequest& request);
    // Opens the stream, or answers the refusal.
    void OpenStream(const HttpRequest& request, const HttpResponder& responder);
    HttpResponse Send(const HttpRequest& request);
    std::size_t OpenStreams() const;

  private:
    HttpResponse Refuse(int status, const std::string& message) const;
    bool Authorized(const HttpRequest& request) const;
    void Forget(const std::string& device, const EventStream* stream);

    EventStore& store_;
    const Clock& clock_;
    LineLog& log_;
    const std::string operatorToken_;
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<std::shared_ptr<EventStream>>> streams_;
};

}  // namespace server
