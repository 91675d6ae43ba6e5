#include "server/RedisEventStore.h"

#include <hiredis/hiredis.h>

#include <nlohmann/json.hpp>

#include "server/StoreError.h"

namespace server {

namespace {

// ARGV: per event device, seq, day, name, record. Answers how many were new.
constexpr const char* STORE_SCRIPT = R"lua(
local added = 0
for i = 1, #ARGV, 5 do
  local device, seq, day, name, record = ARGV[i], ARGV[i + 1], ARGV[i + 2], ARGV[i + 3], ARGV[i + 4]
  if redis.call('SADD', 'an:seq:{' .. device .. '}', seq) == 1 then
    redis.call('RPUSH', 'an:day:' .. day .. ':events', record)
    redis.call('HINCRBY', 'an:day:' .. day .. ':names', name, 1)
    redis.call('SADD', 'an:day:' .. day .. ':devices', device)
    added = added + 1
  end
end
return added
)lua";

}  // namespace

RedisEventStore::RedisEventStore(std::string host, int port, int database)
    : pool_([=] { return std::make_unique<RedisConnection>(host, port, database); }) {
    Run({"PING"});  // fails now, at start, when the server cannot be reached
}

RedisConnection::Reply RedisEventStore::Run(const std::vector<std::string>& command) {
    auto connection = pool_.Acquire();
    try {
        return connection->Checked(command);
    } catch (const StoreError&) {
        connection.Discard();
        throw;
    }
}

std::size_t RedisEventStore::StoreEvents(const std::vector<Event>& events) {
    std::vector<std::string> command{"EVAL", STORE_SCRIPT, "0"};
    for (const Event& event : events) {
        command.push_back(event.device);
        command.push_back(std::to_string(event.seq));
        command.push_back(event.time.substr(0, 10));
        command.push_back(event.name);
        command.push_back(nlohmann::json{{"device", event.device},
                                         {"seq", event.seq},
                                         {"session", event.session},
                                         {"time", event.time},
                                         {"name", event.name},
                                         {"params", nlohmann::json::parse(event.params)}}
                              .dump());
    }
    return std::size_t(Run(command)->integer);
}

EventStore::DaySummary RedisEventStore::Summarize(const std::string& day) {
    DaySummary summary;
    summary.devices = Run({"SCARD", "an:day:" + day + ":devices"})->integer;
    const auto names = Run({"HGETALL", "an:day:" + day + ":names"});
    for (std::size_t i = 0; i + 1 < names->elements; i += 2)
        summary.events[names->element[i]->str] = std::stoll(names->element[i + 1]->str);
    return summary;
}

void RedisEventStore::RegisterPushDevice(const std::string& device, const std::string& appId,
                                         std::int64_t) {
    Run({"HSET", "push:devices", device, appId});
}

bool RedisEventStore::IsPushDevice(const std::string& device) {
    return Run({"HEXISTS", "push:devices", device})->integer == 1;
}

}  // namespace server
