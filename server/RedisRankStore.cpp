#include "server/RedisRankStore.h"

#include <hiredis/hiredis.h>

#include <algorithm>
#include <boost/asio/post.hpp>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string_view>
#include <thread>

#include "server/HttpLoop.h"
#include "server/RedisRouter.h"
#include "server/StoreError.h"

namespace server {

namespace {

constexpr std::chrono::milliseconds LOADING_POLL{100};

// Calls of one batch out at once on a loop's connection.
constexpr std::size_t CALLS_OUT = 2;

// Requests a second call needs: a call costs Redis enough of its own that fewer wait for the
// first call's reply instead (measured: more requests a second at a lower CPU cost than 1 or 4).
constexpr std::size_t SECOND_CALL_MINIMUM = 8;

// Requests one script call serves at most: bounds how long Redis is busy with one call.
constexpr std::size_t MAX_BATCH = 64;

// Old windows stay readable a little past their end, for servers whose clocks disagree.
constexpr std::int64_t EXPIRY_GRACE_SECONDS = 3600;

constexpr const char* PERIOD_NAMES[PERIOD_COUNT] = {"today", "week", "month", "all"};

// KEYS: 1 nicknames, 2 counter, then per period i = 1..4: rank, ticket at 2i + 1, 2i + 2.
// ARGV: the expiry of each period (0: never), then device and score of each write, in the order
// they came. Keeps each period's best in its rank set, and answers the standings after each
// write: the nickname, then rank and score per period, write after write in one flat list
// (Redis builds each nested list of a reply at a cost). The writes' nicknames and tickets come
// with one HMGET per key for all of them (a ticket a write of this call replaced is taken from
// the call's own record of it). The stored best is read from the rank set by ticket, so the
// rank that follows finds the entry in the cache, and once per ticket: a ticket is made by one
// write, so the periods that share it share its score. A window's keys are given their expiry
// when it gains a device, which is when they are made: the new ticket goes in before the old
// one leaves, so a rank set is never emptied and made again without one.
constexpr const char* UPDATE_SCRIPT = R"lua(
local devices = {}
for n = 5, #ARGV, 2 do devices[#devices + 1] = ARGV[n] end
local names = redis.call('HMGET', KEYS[1], unpack(devices))
local tickets, replaced = {}, {}
for i = 1, 4 do
  tickets[i] = redis.call('HMGET', KEYS[2 + 2 * i], unpack(devices))
  replaced[i] = {}
end
local result, fresh, known = {}, {}, {}
for d, device in ipairs(devices) do
  local score = tonumber(ARGV[4 + 2 * d])
  local first, reached = 9 * (d - 1), nil
  result[first + 1] = names[d] or ''
  for i = 1, 4 do
    local rank, ticket = KEYS[1 + 2 * i], KEYS[2 + 2 * i]
    local member = replaced[i][device] or tickets[i][d]
    local had = member and known[member]
    if member and not had then
      had = tonumber(redis.call('ZSCORE', rank, member))
      known[member] = had
    end
    if not had or score > had then
      reached = reached or redis.call('INCR', KEYS[2])
      local old = member
      member = string.format('%016x', 4503599627370495 - reached) .. device
      redis.call('ZADD', rank, score, member)
      if old then redis.call('ZREM', rank, old) end
      if redis.call('HSET', ticket, device, member) == 1 then fresh[i] = true end
      replaced[i][device], known[member], had = member, score, score
    end
    result[first + 2 * i] = redis.call('ZREVRANK', rank, member) + 1
    result[first + 2 * i + 1] = had
  end
end
for i = 1, 4 do
  local at = tonumber(ARGV[i])
  if fresh[i] and at > 0 then
    redis.call('EXPIREAT', KEYS[1 + 2 * i], at)
    redis.call('EXPIREAT', KEYS[2 + 2 * i], at)
  end
end
return result
)lua";

// Same KEYS; ARGV: devices. Answers the standings of each device in turn, flat as a write's.
// Many devices a call spare Redis a script's own cost per device, and their nicknames and
// tickets come with one HMGET per key; only ranks are asked device by device. Scores are read
// from the rank set after the ranks, whose lookups have just brought its entries to the cache,
// once per ticket, as a write's are.
constexpr const char* READ_OWN_SCRIPT = R"lua(
local count = #ARGV
local names = redis.call('HMGET', KEYS[1], unpack(ARGV))
local result, known = {}, {}
for d = 1, count do result[9 * d - 8] = names[d] or '' end
for i = 1, 4 do
  local rank = KEYS[1 + 2 * i]
  local tickets = redis.call('HMGET', KEYS[2 + 2 * i], unpack(ARGV))
  local ranked, places = {}, {}
  for d = 1, count do
    local at = 9 * d - 9 + 2 * i
    local member = tickets[d]
    local place = member and redis.call('ZREVRANK', rank, member)
    if not place then
      result[at], result[at + 1] = 0, 0
    elseif known[member] then
      result[at], result[at + 1] = place + 1, known[member]
    else
      result[at] = place + 1
      ranked[#ranked + 1], places[#places + 1] = member, at + 1
    end
  end
  if #ranked > 0 then
    local scores = redis.call('ZMSCORE', rank, unpack(ranked))
    for n = 1, #ranked do
      known[ranked[n]] = tonumber(scores[n])
      result[places[n]] = known[ranked[n]]
    end
  end
end
return result
)lua";

// Same KEYS; ARGV: top size. Returns per period the list of
// {device, nickname, today, week, month, all time}. The lists share most devices, so each
// device's nickname and scores are fetched once: one HMGET of nicknames, and per period one
// HMGET of tickets and one ZMSCORE of them in the rank set.
constexpr const char* READ_TOPS_SCRIPT = R"lua(
local size = tonumber(ARGV[1])
local lists, devices, index = {}, {}, {}
for i = 1, 4 do
  local list = {}
  for _, member in ipairs(redis.call('ZREVRANGE', KEYS[1 + 2 * i], 0, size - 1)) do
    local who = string.sub(member, 17)
    if not index[who] then
      devices[#devices + 1] = who
      index[who] = #devices
    end
    list[#list + 1] = index[who]
  end
  lists[i] = list
end
if #devices == 0 then return {{}, {}, {}, {}} end
local names = redis.call('HMGET', KEYS[1], unpack(devices))
local scores = {}
for i = 1, 4 do
  local held, at, found = {}, {}, {}
  for d, member in ipairs(redis.call('HMGET', KEYS[2 + 2 * i], unpack(devices))) do
    if member then held[#held + 1], at[#at + 1] = member, d end
  end
  if #held > 0 then
    for n, score in ipairs(redis.call('ZMSCORE', KEYS[1 + 2 * i], unpack(held))) do
      found[at[n]] = score
    end
  end
  scores[i] = found
end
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

// The standings a script answers for a device, from element first of its reply: the
// nickname, then rank and score per period.
constexpr std::size_t STANDINGS_LENGTH = 1 + 2 * PERIOD_COUNT;

Board Standings(const redisReply& reply, std::size_t first) {
    Board board;
    board.nickname = TextOf(Element(reply, first, REDIS_REPLY_STRING));
    for (std::size_t period = 0; period < PERIOD_COUNT; ++period) {
        board.standings[period] = {
            Element(reply, first + 1 + 2 * period, REDIS_REPLY_INTEGER).integer,
            ScoreOf(Element(reply, first + 2 + 2 * period, -1))};
    }
    return board;
}

// The top lists a read script answers.
Board::Tops TopsOf(const redisReply& reply) {
    Board::Tops tops;
    for (std::size_t period = 0; period < PERIOD_COUNT; ++period) {
        const redisReply& list = Element(reply, period, REDIS_REPLY_ARRAY);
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

// A script's reply, or what failed.
const redisReply& Replied(const redisReply* reply) {
    if (!reply)
        throw StoreError("redis: the connection failed");
    if (RedisConnection::IsError(*reply))
        throw StoreError(std::string("redis: ") + reply->str);
    return *reply;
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
        for (const char* kind : {"rank:", "ticket:"})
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
                                const std::vector<std::string>& arguments,
                                RedisLoopConnection::Callback replied) {
    auto command = std::make_shared<std::vector<std::string>>(
        ScriptCommand(script, readOnly, game, windows, arguments));
    router_->Send(game, *command,
                  [this, &script, readOnly, game, command, replied](redisReply* reply) {
                      if (reply && RedisConnection::IsError(*reply, "NOSCRIPT")) {
                          WithSource(*command, script, readOnly);
                          router_->Send(game, std::move(*command), replied);
                          return;
                      }
                      replied(reply);
                  });
}

std::vector<std::string> RedisRankStore::Expiries(const PeriodWindows& windows) {
    std::vector<std::string> arguments;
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
        Gather(update_, false, game, windows, {deviceId, std::to_string(score)}, std::move(done));
        return;
    }
    std::vector<std::string> arguments = Expiries(windows);
    arguments.insert(arguments.end(), {deviceId, std::to_string(score)});
    Report(done,
           [&] { return Standings(*RunScript(update_, false, game, windows, arguments), 0); });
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
                          Report(done, [&] { return Standings(Replied(reply), 0); });
                      });
        return;
    }
    Report(done, [&] {
        StoreNickname(game, deviceId, nickname);
        return ReadOwn(game, deviceId, windows);
    });
}

// The calls of one script, game and windows waiting on one loop. While a batch is out, the
// calls that arrive gather for the next, so under load each script call serves many requests.
struct RedisRankStore::Batch {
    const Script& script;
    bool readOnly;
    std::string game;
    PeriodWindows windows;
    std::vector<std::string> shared;  // the script's arguments before those of each call
    std::vector<std::pair<std::vector<std::string>, Done>> waiting;
    bool posted = false;  // a send is posted to the loop
    std::size_t out = 0;  // calls sent and not yet answered

    // Whether a send may be posted: a second call goes out while the first is in Redis, so
    // Redis finds the next one waiting when it is done, if enough requests wait for it.
    bool MaySend() const {
        return !posted && !waiting.empty() &&
               (out == 0 || (out < CALLS_OUT && waiting.size() >= SECOND_CALL_MINIMUM));
    }
};

struct RedisRankStore::LoopBatches {
    std::map<std::string, std::shared_ptr<Batch>> batches;  // by script, game and windows
};

void RedisRankStore::QueueReadOwn(const std::string& game, const std::string& deviceId,
                                  const PeriodWindows& windows, Done done) {
    if (!HttpLoop::Current()) {
        RankStore::QueueReadOwn(game, deviceId, windows, std::move(done));
        return;
    }
    Gather(readOwn_, true, game, windows, {deviceId}, std::move(done));
}

void RedisRankStore::Gather(const Script& script, bool readOnly, const std::string& game,
                            const PeriodWindows& windows, std::vector<std::string> arguments,
                            Done done) {
    HttpLoop& loop = *HttpLoop::Current();
    LoopBatches& loopBatches =
        loop.Keep<LoopBatches>(this, [] { return std::make_shared<LoopBatches>(); });
    std::string key = script.sha + " " + game;
    for (const PeriodWindow& window : windows)
        key += " " + window.key;
    auto found = loopBatches.batches.find(key);
    if (found == loopBatches.batches.end()) {
        // New windows (a new day, say): the idle batches of ended ones go.
        std::erase_if(loopBatches.batches, [](const auto& entry) {
            return !entry.second->posted && entry.second->out == 0;
        });
        auto batch =
            std::make_shared<Batch>(Batch{script,
                                          readOnly,
                                          game,
                                          windows,
                                          readOnly ? std::vector<std::string>{} : Expiries(windows),
                                          {},
                                          false});
        found = loopBatches.batches.emplace(key, std::move(batch)).first;
    }
    const std::shared_ptr<Batch>& batch = found->second;
    batch->waiting.emplace_back(std::move(arguments), std::move(done));
    Post(batch);
}

void RedisRankStore::Post(const std::shared_ptr<Batch>& batch) {
    if (!batch->MaySend())
        return;
    // Sent once the loop has run what is ready, with the calls it parsed meanwhile.
    batch->posted = true;
    boost::asio::post(HttpLoop::Current()->Context(), [this, batch] {
        batch->posted = false;
        SendBatch(batch);
    });
}

void RedisRankStore::SendBatch(const std::shared_ptr<Batch>& batch) {
    auto sent = std::make_shared<std::vector<std::pair<std::vector<std::string>, Done>>>();
    std::size_t count = std::min(batch->waiting.size(), MAX_BATCH);
    std::move(batch->waiting.begin(), batch->waiting.begin() + static_cast<std::ptrdiff_t>(count),
              std::back_inserter(*sent));
    batch->waiting.erase(batch->waiting.begin(),
                         batch->waiting.begin() + static_cast<std::ptrdiff_t>(count));
    std::vector<std::string> arguments = batch->shared;
    for (const auto& [own, done] : *sent)
        arguments.insert(arguments.end(), own.begin(), own.end());
    ++batch->out;
    SendScript(batch->script, batch->readOnly, batch->game, batch->windows, arguments,
               [this, batch, sent](redisReply* reply) {
                   --batch->out;
                   for (std::size_t i = 0; i < sent->size(); ++i) {
                       Report((*sent)[i].second,
                              [&] { return Standings(Replied(reply), STANDINGS_LENGTH * i); });
                   }
                   Post(batch);
               });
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
    return Standings(*RunScript(readOwn_, true, game, windows, {deviceId}), 0);
}

Board::Tops RedisRankStore::ReadTops(const std::string& game, const PeriodWindows& windows,
                                     std::size_t topSize) {
    return TopsOf(*RunScript(readTops_, true, game, windows, {std::to_string(topSize)}));
}

void RedisRankStore::QueueReadTops(const std::string& game, const PeriodWindows& windows,
                                   std::size_t topSize, TopsDone done) {
    if (!HttpLoop::Current()) {
        RankStore::QueueReadTops(game, windows, topSize, std::move(done));
        return;
    }
    SendScript(readTops_, true, game, windows, {std::to_string(topSize)},
               [done](redisReply* reply) { Report(done, [&] { return TopsOf(Replied(reply)); }); });
}

}  // namespace server
