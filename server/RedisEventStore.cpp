/*
 * Stores analytics events by day and push devices in Redis. StoreEvents groups a batch by day, and
 * StoreDay sends each group as one script call that skips event numbers already seen for that
 * device and day. Summarize reads back the counts the script kept. Each command goes through Run
 * with the hash tag of its keys, which must be the text between their braces so that the router
 * picks the right slot.
 */
#include "server/RedisEventStore.h"

#include <hiredis/hiredis.h>

#include <map>
#include <nlohmann/json.hpp>

#include "server/StoreError.h"

namespace server {

namespace {

// KEYS: events, names, devices, then the event numbers of each device. ARGV: the number of
// devices, their ids, then per event the index of its device (1-based), seq, name, record.
// Answers how many were new.
constexpr const char* STORE_SCRIPT = R"lua(
local devices = tonumber(ARGV[1])
local added = 0
for i = 2 + devices, #ARGV, 4 do
  local which, seq, name, record = tonumber(ARGV[i]), ARGV[i + 1], ARGV[i + 2], ARGV[i + 3]
  if redis.call('SADD', KEYS[3 + which], seq) == 1 then
    redis.call('RPUSH', KEYS[1], record)
    redis.call('HINCRBY', KEYS[2], name, 1)
    redis.call('SADD', KEYS[3], ARGV[1 + which])
    added = added + 1
  end
end
return added
)lua";

// The text in braces must match the "devices" tag passed to Run below.
constexpr const char* PUSH_DEVICES = "push:{devices}";

std::string DayKey(const std::string& day, const std::string& what) {
    return "an:{" + day + "}:" + what;
}

// params holds JSON text and is parsed so that it nests as a value instead of a quoted string.
// Text that is not JSON throws, before anything of that event's day is sent.
std::string Record(const EventStore::Event& event) {
    return nlohmann::json{
        {"device", event.device},   {"seq", event.seq},
        {"session", event.session}, {"time", event.time},
        {"name", event.name},       {"params", nlohmann::json::parse(event.params)}}
        .dump();
}

}  // namespace

RedisEventStore::RedisEventStore(std::string host, int port, int database)
    : router_(host, port, database) {}

RedisConnection::Reply RedisEventStore::Run(const std::string& hashTag,
                                            const std::vector<std::string>& command) {
    RedisConnection::Reply reply = router_.Run(hashTag, command);
    if (RedisConnection::IsError(*reply))
        throw StoreError("redis: " + command.front() + ": " + reply->str);
    return reply;
}

std::size_t RedisEventStore::StoreEvents(const std::vector<Event>& events) {
    std::map<std::string, std::vector<const Event*>> days;
    // The first ten characters of the time are taken as the day, and Summarize must be given the
    // same form to find these keys.
    for (const Event& event : events)
        days[event.time.substr(0, 10)].push_back(&event);
    std::size_t added = 0;
    // Days are stored one after another, so a failure leaves the earlier ones in place and throws
    // without a count.
    for (const auto& [day, ofDay] : days)
        added += StoreDay(day, ofDay);
    return added;
}

std::size_t RedisEventStore::StoreDay(const std::string& day,
                                      const std::vector<const Event*>& events) {
    // The order is the script's: three shared keys, then one per device. With two devices, the
    // second has index 2, so its set is KEYS[5], its id is ARGV[3], and the events begin at
    // ARGV[4].
    std::vector<std::string> keys{DayKey(day, "events"), DayKey(day, "names"),
                                  DayKey(day, "devices")};
    std::vector<std::string> devices;
    std::map<std::string, std::size_t> index;
    std::vector<std::string> perEvent;
    for (const Event* event : events) {
        // Numbers devices from 1 in order of first appearance, as Lua counts. A device seen before
        // keeps its number and adds no second key.
        auto [at, added] = index.emplace(event->device, devices.size() + 1);
        if (added) {
            devices.push_back(event->device);
            keys.push_back(DayKey(day, "seq:" + event->device));
        }
        // Four strings per event, matching the script's step of 4.
        perEvent.insert(perEvent.end(), {std::to_string(at->second), std::to_string(event->seq),
                                         event->name, Record(*event)});
    }
    // EVAL takes the number of keys after the script, to tell KEYS from ARGV.
    std::vector<std::string> command{"EVAL", STORE_SCRIPT, std::to_string(keys.size())};
    command.insert(command.end(), keys.begin(), keys.end());
    command.push_back(std::to_string(devices.size()));
    command.insert(command.end(), devices.begin(), devices.end());
    command.insert(command.end(), perEvent.begin(), perEvent.end());
    return std::size_t(Run(day, command)->integer);
}

EventStore::DaySummary RedisEventStore::Summarize(const std::string& day) {
    DaySummary summary;
    // Redis treats a missing key as empty, so a day without events gives 0 devices and no names.
    // The two reads are separate commands, so a batch stored between them may show in the second
    // only.
    summary.devices = Run(day, {"SCARD", DayKey(day, "devices")})->integer;
    // The reply alternates names and counts, hence the steps of two.
    const auto names = Run(day, {"HGETALL", DayKey(day, "names")});
    for (std::size_t i = 0; i + 1 < names->elements; i += 2)
        summary.events[names->element[i]->str] = std::stoll(names->element[i + 1]->str);
    return summary;
}

void RedisEventStore::RegisterPushDevice(const std::string& device, const std::string& appId,
                                         std::int64_t) {
    // Registering again replaces the app id. The time argument is not stored.
    Run("devices", {"HSET", PUSH_DEVICES, device, appId});
}

bool RedisEventStore::IsPushDevice(const std::string& device) {
    return Run("devices", {"HEXISTS", PUSH_DEVICES, device})->integer == 1;
}

}  // namespace server
