#pragma once

#include <string>

#include "server/EventStore.h"
#include "server/RedisConnection.h"
#include "server/ResourcePool.h"

namespace server {

// Events and push devices in Redis, beside the leaderboard's keys:
//   an:seq:{DEVICE}        set of the device's stored event numbers (a resend is skipped)
//   an:day:DAY:events      list of the day's events as JSON
//   an:day:DAY:names       hash of event name -> count
//   an:day:DAY:devices     set of the devices that sent events that day
//   push:devices           hash of device -> app id
// One script stores a batch, so a batch is stored whole or not at all.
class RedisEventStore : public EventStore {
  public:
    RedisEventStore(std::string host, int port, int database);

    std::size_t StoreEvents(const std::vector<Event>& events) override;
    DaySummary Summarize(const std::string& day) override;
    void RegisterPushDevice(const std::string& device, const std::string& appId,
                            std::int64_t nowSeconds) override;
    bool IsPushDevice(const std::string& device) override;

  private:
    RedisConnection::Reply Run(const std::vector<std::string>& command);

    ResourcePool<RedisConnection> pool_;
};

}  // namespace server
