#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace server {

// Storage of the game's analytics events and of the devices registered for push messages.
// Implementations are called from many threads at once and throw StoreError when their backend
// fails.
class EventStore {
  public:
    struct Event {
        std::string device;
        std::int64_t seq = 0;  // the device's own number for the event: one event, one number
        std::string session;
        std::string time;  // "YYYY-MM-DD HH:MM:SS", the device's local time
        std::string name;
        std::string params;  // the parameters as their JSON text
    };
    struct DaySummary {
        std::int64_t devices = 0;
        std::map<std::string, std::int64_t> events;  // name -> count
    };

    virtual ~EventStore() = default;

    // Stores the events that are new: one whose device and seq are stored already is a resend
    // and is skipped. All of them or none. Answers how many were new.
    virtual std::size_t StoreEvents(const std::vector<Event>& events) = 0;
    // The events of one day of the devices' local time ("YYYY-MM-DD").
    virtual DaySummary Summarize(const std::string& day) = 0;

    virtual void RegisterPushDevice(const std::string& device, const std::string& appId,
                                    std::int64_t nowSeconds) = 0;
    virtual bool IsPushDevice(const std::string& device) = 0;
};

}  // namespace server
