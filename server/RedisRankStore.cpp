#include "server/RedisRankStore.h"

#include <hiredis/hiredis.h>

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "server/HttpLoop.h"
#include "server/RedisRouter.h"
#include "server/StoreError.h"

namespace server {

namespace {

constexpr std::chrono::milliseconds LOADING_POLL{100};

// Old windows stay readable a little past their end, for servers whose clocks disagree.
constexpr std::int64_t EXPIRY_GRACE_SECONDS = 3600;

constexpr const char* PERIOD_NAMES[PERIOD_COUNT] = {"today", "week", "month", "all"};

// KEYS: 1 nicknames, 2 counter, then per period i = 0..3: best, rank, ticket at 3 + 3i.
// ARGV: device, score, then the expiry of each period (0: never). Goes on with the read below,
// so the write answers the standings after it in the same round trip.
constexpr const char* UPDATE_PART = R"lua(
local device, score = ARGV[1], tonumber(ARGV[2])
local reached = nil
for i = 0, 3 do
  local best, rank, ticket = KEYS[3 + 3 * i], KEYS[4 + 3 * i], KEYS[5 + 3 * i]
  if redis.call('ZADD', best, 'GT', 'CH', score, device) == 1 then
    reached = reached or redis.call('INCR', KEYS[2])
    local old = redis.call('HGET', ticket, device)
    if old then redis.call('ZREM', rank, old) end
    local member = string.format('%016x', 4503599627370495 - reached) .. device
    redis.call('ZADD', rank, score, member)
    redis.call('HSET', ticket, device, member)
    local at = tonumber(ARGV[3 + i])
    if at > 0 then
      redis.call('EXPIREAT', best, at)
      redis.call('EXPIREAT', rank, at)
      redis.call('EXPIREAT', ticket, at)
    end
  end
end
)lua";

// Same KEYS; ARGV: device. Returns its nickname, then {rank, score} per period.
constexpr const char* READ_OWN_SCRIPT = R"lua(
local result = {redis.call('HGET', KEYS[1], ARGV[1]) or ''}
for i = 0, 3 do
  local place, score = 0, '0'
  local mine = redis.call('HGET', KEYS[5 + 3 * i], ARGV[1])
  if mine then
    local found = redis.call('ZREVRANK', KEYS[4 + 3 * i], mine)
    if found then place, score = found + 1, redis.call('ZSCORE', KEYS[3 + 3 * i], ARGV[1]) or '0' end
  end
  result[#result + 1] = {place, score}
end
return result
)lua";

// Same KEYS; ARGV: top size. Returns per period the list of
// {device, nickname, today, week, month, all time}. The lists share most devices, so each
// device's nickname and scores are fetched once, with one HMGET and one ZMSCORE per period.
constexpr const char* READ_TOPS_SCRIPT = R"lua(
local size = tonumber(ARGV[1])
local lists, devices, index = {}, {}, {}
for i = 0, 3 do
  local list = {}
  for _, member in ipairs(redis.call('ZREVRANGE', KEYS[4 + 3 * i], 0, size - 1)) do
    local who = string.sub(member, 17)
    if not index[who] then
      devices[#devices + 1] = who
      index[who] = #devices
    end
    list[#list + 1] = index[who]
  end
  lists[i + 1] = list
end
if #devices == 0 then return {{}, {}, {}, {}} end
local names = redis.call('HMGET', KEYS[1], unpack(devices))
local scores = {}
for i = 0, 3 do scores[i + 1] = redis.call('ZMSCORE', KEYS[3 + 3 * i], unpack(devices)) end
local rows = {}
for d, who in ipairs(devices) do
  rows[d] = {who, names[d] or '', scores[1][d] or '0', scores[2][d] or '0', scores[3][d] or '0',
             scores[4][d] or '0'}
end
for i = 1, 4 do
  for n, d in ipairs(lists[i]) do lists[i][n] = rows[d] end
end
return lists
)lua";

const std::string UPDATE_SCRIPT = std::string(UPDATE_PART) + READ_OWN_SCRIPT;

std::int64_t ScoreOf(const redisReply& reply) {
    // Scores are whole numbers that Redis writes back as decimal text.
    return reply.type == REDIS_REPLY_STRING
               ? static_cast<std::int64_t>(std::strtod(reply.str, nullptr))
               : reply.integer;
}

std::string TextOf(const redisReply& reply) {
    return reply.type == REDIS_REPLY_STRING ? std::string(reply.str, reply.len) : std::string();
}

const redisReply& Element(const redisReply& reply, std::size_t index, int type) {
    if (reply.type != REDIS_REPLY_ARRAY || index >= reply.elements ||
        (type >= 0 && reply.element[index]->type != type)) {
        throw StoreError("redis: unexpected reply from a read script");
    }
    return *reply.element[index];
}

// The reply of the read-own script: the nickname, then {rank, score} per period.
Board Standings(const redisReply& reply) {
    Board board;
    board.nickname = TextOf(Element(reply, 0, REDIS_REPLY_STRING));
    for (std::size_t period = 0; period < PERIOD_COUNT; ++period) {
        const redisReply& standing = Element(reply, 1 + period, REDIS_REPLY_ARRAY);
        board.standings[period] = {Element(standing, 0, REDIS_REPLY_INTEGER).integer,
                                   ScoreOf(Element(standing, 1, -1))};
    }
    return board;
}

// The standings a script answered, or what failed.
Board StandingsReplied(const redisReply* reply) {
    if (!reply)
        throw StoreError("redis: the connection failed");
    if (RedisConnection::IsError(*reply))
        throw StoreError(std::string("redis: ") + reply->str);
    return Standings(*reply);
}

}  // namespace

RedisRankStore::RedisRankStore(std::string host, int port, int database, const Notice& notice)
    : update_{UPDATE_SCRIPT, {}}, readOwn_{READ_OWN_SCRIPT, {}}, readTops_{READ_TOPS_SCRIPT, {}} {
    for (bool told = false;; told = true) {
        try {
            router_ = std::make_unique<RedisRouter>(host, port, database);
            break;
        } catch (const StoreError& error) {
            // A Redis that restarted answers LOADING until its data set is read back.
            if (std::string_view(error.what()).find("LOADING") == std::string_view::npos)
                throw;
            if (!told && notice) {
                notice("redis://" + host + ":" + std::to_string(port) +
                       " is loading its data set; waiting for it");
            }
            std::this_thread::sleep_for(LOADING_POLL);
        }
    }
    // Loaded on one node; any other is sent the source once, when it answers NOSCRIPT.
    for (Script* script : {&update_, &readOwn_, &readTops_}) {
        RedisConnection::Reply sha = router_->Run("", {"SCRIPT", "LOAD", script->source});
        if (RedisConnection::IsError(*sha))
            throw StoreError(std::string("redis: SCRIPT LOAD: ") + sha->str);
        script->sha = TextOf(*sha);
    }
}

RedisRankStore::~RedisRankStore() = default;

std::vector<std::string> RedisRankStore::Keys(const std::string& game,
                                              const PeriodWindows& windows) {
    const std::string prefix = "lb:{" + game + "}:";
    std::vector<std::string> keys{NicknameKey(game), prefix + "reached"};
    for (std::size_t i = 0; i < PERIOD_COUNT; ++i) {
        const std::string window = std::string(PERIOD_NAMES[i]) + ":" + windows[i].key;
        for (const char* kind : {"best:", "rank:", "ticket:"})
            keys.push_back(prefix + kind + window);
    }
    return keys;
}

std::vector<std::string> RedisRankStore::ScriptCommand(const Script& script, bool readOnly,
                                                       const std::string& game,
                                                       const PeriodWindows& windows,
                                                       const std::vector<std::string>& arguments) {
    std::vector<std::string> keys = Keys(game, windows);
    std::vector<std::string> command{readOnly ? "EVALSHA_RO" : "EVALSHA", script.sha,
                                     std::to_string(keys.size())};
    command.insert(command.end(), keys.begin(), keys.end());
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

// The node lost its script cache (a restart, a fail-over) or never had it: send the source.
void RedisRankStore::WithSource(std::vector<std::string>& command, const Script& script,
                                bool readOnly) {
    command[0] = readOnly ? "EVAL_RO" : "EVAL";
    command[1] = script.source;
}

RedisConnection::Reply RedisRankStore::RunScript(const Script& script, bool readOnly,
                                                 const std::string& game,
                                                 const PeriodWindows& windows,
                                                 const std::vector<std::string>& arguments) {
    std::vector<std::string> command = ScriptCommand(script, readOnly, game, windows, arguments);
    RedisConnection::Reply reply = router_->Run(game, command);
    if (RedisConnection::IsError(*reply, "NOSCRIPT")) {
        WithSource(command, script, readOnly);
        reply = router_->Run(game, command);
    }
    if (RedisConnection::IsError(*reply))
        throw StoreError(std::string("redis: ") + reply->str);
    return reply;
}

void RedisRankStore::SendScript(const Script& script, bool readOnly, const std::string& game,
                                const PeriodWindows& windows,
                                const std::vector<std::string>& arguments, Done done) {
    auto command = std::make_shared<std::vector<std::string>>(
        ScriptCommand(script, readOnly, game, windows, arguments));
    router_->Send(game, *command,
                  [this, &script, readOnly, game, command, done](redisReply* reply) {
                      if (reply && RedisConnection::IsError(*reply, "NOSCRIPT")) {
                          WithSource(*command, script, readOnly);
                          router_->Send(game, std::move(*command), [done](redisReply* retried) {
                              Report(done, [&] { return StandingsReplied(retried); });
                          });
                          return;
                      }
                      Report(done, [&] { return StandingsReplied(reply); });
                  });
}

std::vector<std::string> RedisRankStore::UpdateArguments(const std::string& deviceId,
                                                         std::int64_t score,
                                                         const PeriodWindows& windows) {
    std::vector<std::string> arguments{deviceId, std::to_string(score)};
    for (const PeriodWindow& window : windows) {
        arguments.push_back(
            std::to_string(window.endsAt ? window.endsAt + EXPIRY_GRACE_SECONDS : 0));
    }
    return arguments;
}

// On an event loop the round trips are pipelined on the loop's own connection and answer
// there; elsewhere (tools, tests) they wait.
void RedisRankStore::QueueScore(const std::string& game, const std::string& deviceId,
                                std::int64_t score, const PeriodWindows& windows, Done done) {
    if (HttpLoop::Current()) {
        SendScript(update_, false, game, windows, UpdateArguments(deviceId, score, windows),
                   std::move(done));
        return;
    }
    Report(done, [&] {
        return Standings(
            *RunScript(update_, false, game, windows, UpdateArguments(deviceId, score, windows)));
    });
}

void RedisRankStore::QueueNickname(const std::string& game, const std::string& deviceId,
                                   const std::string& nickname, const PeriodWindows& windows,
                                   Done done) {
    if (HttpLoop::Current()) {
        router_->Send(game, {"HSET", NicknameKey(game), deviceId, nickname},
                      [this, game, deviceId, windows, done](redisReply* reply) {
                          if (reply && !RedisConnection::IsError(*reply)) {
                              QueueReadOwn(game, deviceId, windows, done);
                              return;
                          }
                          Report(done, [&] { return StandingsReplied(reply); });
                      });
        return;
    }
    Report(done, [&] {
        StoreNickname(game, deviceId, nickname);
        return ReadOwn(game, deviceId, windows);
    });
}

void RedisRankStore::QueueReadOwn(const std::string& game, const std::string& deviceId,
                                  const PeriodWindows& windows, Done done) {
    if (HttpLoop::Current()) {
        SendScript(readOwn_, true, game, windows, {deviceId}, std::move(done));
        return;
    }
    RankStore::QueueReadOwn(game, deviceId, windows, std::move(done));
}

std::string RedisRankStore::NicknameKey(const std::string& game) {
    return "lb:{" + game + "}:nick";
}

void RedisRankStore::StoreNickname(const std::string& game, const std::string& deviceId,
                                   const std::string& nickname) {
    RedisConnection::Reply reply =
        router_->Run(game, {"HSET", NicknameKey(game), deviceId, nickname});
    if (RedisConnection::IsError(*reply))
        throw StoreError(std::string("redis: HSET: ") + reply->str);
}

Board RedisRankStore::ReadOwn(const std::string& game, const std::string& deviceId,
                              const PeriodWindows& windows) {
    return Standings(*RunScript(readOwn_, true, game, windows, {deviceId}));
}

Board::Tops RedisRankStore::ReadTops(const std::string& game, const PeriodWindows& windows,
                                     std::size_t topSize) {
    RedisConnection::Reply reply =
        RunScript(readTops_, true, game, windows, {std::to_string(topSize)});
    Board::Tops tops;
    for (std::size_t period = 0; period < PERIOD_COUNT; ++period) {
        const redisReply& list = Element(*reply, period, REDIS_REPLY_ARRAY);
        for (std::size_t i = 0; i < list.elements; ++i) {
            const redisReply& row = Element(list, i, REDIS_REPLY_ARRAY);
            Board::Entry entry{TextOf(Element(row, 0, REDIS_REPLY_STRING)),
                               TextOf(Element(row, 1, REDIS_REPLY_STRING)),
                               {}};
            for (std::size_t other = 0; other < PERIOD_COUNT; ++other) {
                entry.scores[other] = ScoreOf(Element(row, 2 + other, -1));
            }
            tops[period].push_back(std::move(entry));
        }
    }
    return tops;
}

}  // namespace server
