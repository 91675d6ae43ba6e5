#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "server/Clock.h"
#include "server/EventStore.h"
#include "server/HttpRequest.h"
#include "server/HttpResponse.h"
#include "server/HttpRoutes.h"
#include "server/LineLog.h"
#include "server/StoreWorkers.h"
#include "server/TokenBucketLimiter.h"

namespace server {

// The game's analytics on the route table:
//   POST {base}analytics/batch     a batch of events (JSON, gzip allowed), checked whole: a batch
//                                  with one bad event is refused with 400 and stores nothing
//   GET  {base}analytics/summary?day=YYYY-MM-DD
//                                  devices and event counts of that day of the devices' time
// Answers are JSON; refusals are {"error": "..."}. Thread-safe.
class AnalyticsService {
  public:
    static constexpr std::size_t MAX_EVENTS = 500;
    static constexpr std::size_t MAX_PARAMETERS = 25;
    static constexpr std::size_t MAX_NAME = 40;
    static constexpr std::size_t MAX_TEXT_BYTES = 256;
    static constexpr std::size_t MAX_INFLATED_BYTES = 1 << 20;

    struct Settings {
        double rateLimit = 5;  // batches a second per device and per client address; 0: off
    };

    AnalyticsService(EventStore& store, const Clock& clock, LineLog& log, Settings settings);

    // The store's work runs on the workers, never on an event loop.
    void Register(HttpRoutes& routes, const std::string& basePath, StoreWorkers& workers);
    HttpResponse Batch(const HttpRequest& request);
    HttpResponse Summary(const HttpRequest& request);

    // The batch's events, checked; throws std::invalid_argument saying what is wrong.
    static std::vector<EventStore::Event> ReadBatch(const std::string& json);
    // The summary as JSON text, and as the table the command line prints.
    static std::string SummaryJson(const std::string& day, const EventStore::DaySummary& summary);
    static std::string SummaryTable(const std::string& day, const EventStore::DaySummary& summary);
    // Whether text is a real calendar day written YYYY-MM-DD.
    static bool IsDay(const std::string& text);

  private:
    HttpResponse Refuse(int status, const std::string& message) const;

    EventStore& store_;
    const Clock& clock_;
    LineLog& log_;
    TokenBucketLimiter limiter_;
};

}  // namespace server
