#pragma once

#include <string>
#include <vector>

#include "server/EventStore.h"
#include "server/RedisConnection.h"
#include "server/RedisRouter.h"

namespace server {

// Events and push devices in Redis, beside the leaderboard's keys. A day's keys share the hash
// tag {DAY}, so on a Redis Cluster they live in one slot and one script may touch them all:
//   an:{DAY}:events         list of the day's events as JSON
//   an:{DAY}:names          hash of event name -> count
//   an:{DAY}:devices        set of the devices that sent events that day
//   an:{DAY}:seq:DEVICE     set of the device's event numbers stored that day (a resend, which
//                           carries the same time, is skipped)
//   push:{devices}          hash of device -> app id
// One script stores a batch's events of one day, so each day of a batch is stored whole or not
// at all; a batch resent after a failure stores only what was missing.
class RedisEventStore : public EventStore {
  public:
    RedisEventStore(std::string host, int port, int database);

    std::size_t StoreEvents(const std::vector<Event>& events) override;
    DaySummary Summarize(const std::string& day) override;
    void RegisterPushDevice(const std::string& device, const std::string& appId,
                            std::int64_t nowSeconds) override;
    bool IsPushDevice(const std::string& device) override;

  private:
    // The reply to a command on the keys of hashTag's slot; an error reply throws StoreError.
    RedisConnection::Reply Run(const std::string& hashTag, const std::vector<std::string>& command);
    std::size_t StoreDay(const std::string& day, const std::vector<const Event*>& events);

    RedisRouter router_;
};

}  // namespace server
