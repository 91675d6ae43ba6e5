// The backend's services beside the leaderboard: remote configuration, analytics and push, each
// driven with parsed requests, and the event stores under one contract.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "ManualClock.h"
#include "RedisClusterProcess.h"
#include "RedisServerProcess.h"
#include "TempDir.h"
#include "engine/Gzip.h"
#include "server/AnalyticsService.h"
#include "server/PushService.h"
#include "server/RedisEventStore.h"
#include "server/RemoteConfigService.h"
#include "server/SqliteEventStore.h"

namespace server::test {
namespace {

using Json = nlohmann::json;

// A UUID, since the batch check refuses a device that is not one, as the "not-a-uuid" case below
// shows.
constexpr const char* DEVICE = "3f2b8c1e-7a4d-4e9b-9c2a-1b2c3d4e5f60";

// Builds one event that passes the batch checks as it stands, so a test changes only the field it
// is about. The braced pairs become a JSON object because each pair starts with a string.
Json Event(std::int64_t seq, const std::string& name,
           const std::string& time = "2026-12-24 10:00:00", Json params = Json::array()) {
    return {{"seq", seq},        {"name", name}, {"device", DEVICE},
            {"session", "a1b2"}, {"time", time}, {"params", params}};
}

using Headers = std::vector<std::pair<std::string, std::string>>;

// Fills an HttpRequest by field order, with the peer address last. The second field stays empty
// because the tests call the handlers directly and no route is looked up.
HttpRequest Request(const char* method, std::string query, std::string body, Headers headers) {
    return {method, "", std::move(query), std::move(headers), std::move(body), "127.0.0.1"};
}
HttpRequest Post(const std::string& body, Headers headers = {}) {
    return Request("POST", "", body, std::move(headers));
}
HttpRequest Get(const std::string& query, Headers headers = {}) {
    return Request("GET", query, "", std::move(headers));
}

std::string Gzipped(const std::string& text) {
    return engine::Gzip::Compress(text);
}

// Each of the three store types pairs a NAME with whatever backs the store and an Open() that
// connects to it, which is the shape EventStoreContract expects of its parameter.
struct SqliteStores {
    static constexpr const char* NAME = "Sqlite";
    TempDir dir;
    std::unique_ptr<EventStore> Open() {
        return std::make_unique<SqliteEventStore>(dir.Path() + "/backend.sqlite");
    }
};

struct RedisStores {
    static constexpr const char* NAME = "Redis";
    RedisServerProcess redis;
    std::unique_ptr<EventStore> Open() {
        return std::make_unique<RedisEventStore>("127.0.0.1", redis.Port(), 0);
    }
};

// Started from one node of three; a batch's days and the push devices land in different slots.
struct RedisClusterStores {
    static constexpr const char* NAME = "RedisCluster";
    RedisClusterProcess cluster;
    std::unique_ptr<EventStore> Open() {
        return std::make_unique<RedisEventStore>("127.0.0.1", cluster.Port(0), 0);
    }
};

// The order of the two members matters: stores has to exist before Open() is called on it, and
// store is destroyed first, while its folder or Redis process is still there.
template <typename Stores>
class EventStoreContract : public testing::Test {
  protected:
    Stores stores;
    std::unique_ptr<EventStore> store = stores.Open();
};

// Gives the typed suites readable names, such as EventStoreContract/Redis in place of
// EventStoreContract/1; the index passed in is not needed.
struct StoreNames {
    template <typename T>
    static std::string GetName(int) {
        return T::NAME;
    }
};

using AllStores = testing::Types<SqliteStores, RedisStores, RedisClusterStores>;
TYPED_TEST_SUITE(EventStoreContract, AllStores, StoreNames);

// Runs once for each store type, so the three backends must agree on what a duplicate is, where a
// day begins and ends, and how devices register.
TYPED_TEST(EventStoreContract, KeepsEachDevicesEventOnceAndSummarisesADay) {
    auto event = [](std::string device, std::int64_t seq, std::string name, std::string time) {
        return EventStore::Event{device, seq, "s", time, name, "[]"};
    };
    const std::string other = "00000000-0000-4000-8000-00000000000b";
    // Both devices use seq 1 and 2, and all four events count as new, so an event is identified by
    // device and seq together. The times sit on the edges of the day: 00:00:00 and 23:59:59 belong
    // to the 24th, the next 00:00:00 to the 25th.
    EXPECT_EQ(this->store->StoreEvents({event(DEVICE, 1, "event_app_open", "2026-12-24 09:00:00"),
                                        event(DEVICE, 2, "game_start", "2026-12-24 23:59:59"),
                                        event(other, 1, "event_app_open", "2026-12-24 00:00:00"),
                                        event(other, 2, "game_start", "2026-12-25 00:00:00")}),
              4u);
    // The return value counts only newly kept events: seq 2 is known already, seq 3 is not, hence
    // 1.
    EXPECT_EQ(this->store->StoreEvents({event(DEVICE, 2, "game_start", "2026-12-24 23:59:59"),
                                        event(DEVICE, 3, "game_end", "2026-12-24 23:59:59")}),
              1u)
        << "a resent event is kept once";
    const EventStore::DaySummary day = this->store->Summarize("2026-12-24");
    EXPECT_EQ(day.devices, 2);
    // Of the two game_start events only DEVICE's falls on the 24th, and its resend adds nothing,
    // so the count is 1.
    EXPECT_EQ(day.events, (std::map<std::string, std::int64_t>{
                              {"event_app_open", 2}, {"game_end", 1}, {"game_start", 1}}));
    EXPECT_EQ(this->store->Summarize("2026-12-26").devices, 0);

    EXPECT_FALSE(this->store->IsPushDevice(DEVICE));
    // Registering a device again with a later third argument has to be accepted and leave it
    // registered.
    this->store->RegisterPushDevice(DEVICE, "app", 100);
    this->store->RegisterPushDevice(DEVICE, "app", 200);
    EXPECT_TRUE(this->store->IsPushDevice(DEVICE));
}

// A SQLite event store in a temporary folder, a manual clock and the log kept in memory.
struct Backend {
    // The members build on one another from the top down: the store needs the folder's path and
    // the log writes into logText, so their order must stay.
    TempDir dir;
    SqliteEventStore store{dir.Path() + "/backend.sqlite"};
    ManualClock clock{1'800'000'000};
    std::ostringstream logText;
    LineLog log{logText};
};

// Backend is a base class so that store, clock and log are built before the service that is given
// them. With the default rateLimit of 0, repeated batches pass although the manual clock stands
// still.
struct Analytics : Backend {
    explicit Analytics(double rateLimit = 0) : service{store, clock, log, {rateLimit}} {}
    AnalyticsService service;
};

TEST(AnalyticsService, StoresAGzippedBatchAndAnswersTheDaysSummary) {
    Analytics a;
    const Json batch{{"dropped", 0},
                     {"events",
                      {Event(1, "event_app_open"),
                       Event(2, "game_end", "2026-12-24 10:00:05",
                             {{{"name", "session_duration"}, {"kind", "double"}, {"value", 12.5}},
                              {{"name", "total_restarts"}, {"kind", "int"}, {"value", 2}}})}}};
    HttpResponse answer =
        a.service.Batch(Post(Gzipped(batch.dump()), {{"Content-Encoding", "gzip"}}));
    EXPECT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(Json::parse(answer.body), (Json{{"stored", 2}, {"duplicates", 0}}));
    // The same batch again, this time as plain JSON without Content-Encoding. Both events are
    // recognised by device and seq, so a client that missed the first answer can resend the batch
    // and still get a 200-style reply with the split of stored and duplicates.
    answer = a.service.Batch(Post(batch.dump()));
    EXPECT_EQ(Json::parse(answer.body), (Json{{"stored", 0}, {"duplicates", 2}}));
    answer = a.service.Summary(Get("day=2026-12-24"));
    // Compared as text, not as parsed JSON, so the order of the keys and the lack of spaces are
    // fixed by this test too.
    EXPECT_EQ(answer.body,
              R"({"day":"2026-12-24","devices":1,"events":{"event_app_open":1,"game_end":1}})");
    // The total in the heading is the sum of the counts, 1 + 1 = 2.
    EXPECT_EQ(AnalyticsService::SummaryTable("2026-12-24", a.store.Summarize("2026-12-24")),
              "Analytics of 2026-12-24 (the devices' local time): 1 devices, 2 events\n"
              "event              count\n"
              "event_app_open         1\n"
              "game_end               1\n");
    // February 30 has the right form but is no calendar date, so checking the digits alone would
    // not be enough.
    EXPECT_EQ(a.service.Summary(Get("day=2026-02-30")).status, 400);
    EXPECT_EQ(a.service.Summary(Get("")).status, 400);
}

TEST(AnalyticsService, RefusesABadBatchWithItsReasonAndStoresNothingOfIt) {
    // reason is only a fragment that must occur in the answer's "error" text, so the rest of the
    // wording may change.
    struct Case {
        std::string body;
        int status;
        const char* reason;
    };
    // The valid event goes first in each batch made by with(), and the altered copy second.
    // Storing events one by one up to the first bad one would therefore leave a device in the
    // store and fail the check below.
    const Json good = Event(1, "ok");
    auto with = [&good](const char* key, Json value) {
        Json event = good;
        event[key] = value;
        return Json{{"events", {good, event}}}.dump();
    };
    // Several cases lie just past a limit: a name of 41 characters, a text of 257 bytes, 26
    // parameters, seq 0 and the hour 24. "event 1" counts from zero and so means the second event.
    // The batch with dropped at -1 has no events either, yet the answer must name dropped.
    const Case cases[] = {
        {"not json", 400, "JSON object"},
        {R"({"events": []})", 400, "1 to 500"},
        {Json{{"events", Json::array()}, {"dropped", -1}}.dump(), 400, "dropped"},
        {with("name", "has space"), 400, "event 1: \"name\""},
        {with("name", std::string(41, 'a')), 400, "\"name\""},
        {with("seq", 0), 400, "\"seq\""},
        {with("device", "not-a-uuid"), 400, "\"device\""},
        {with("time", "2026-12-24 24:00:00"), 400, "\"time\""},
        {with("session", ""), 400, "\"session\""},
        {with("params", Json{{{"name", "n"}, {"kind", "int"}, {"value", "x"}}}), 400, "kind"},
        {with("params", Json{{{"name", "n"}, {"kind", "blob"}, {"value", 1}}}), 400, "kind"},
        {with("params", Json{{{"name", "n"}, {"kind", "text"}, {"value", std::string(257, 'x')}}}),
         400, "256 bytes"},
        {with("params",
              Json(std::vector<Json>(26, Json{{"name", "n"}, {"kind", "int"}, {"value", 1}}))),
         400, "25 parameters"},
    };
    for (const Case& c : cases) {
        // A fresh store for each case, so that zero devices afterwards speaks for this batch
        // alone.
        Analytics a;
        const HttpResponse answer = a.service.Batch(Post(c.body));
        EXPECT_EQ(answer.status, c.status) << c.body;
        EXPECT_NE(Json::parse(answer.body)["error"].get<std::string>().find(c.reason),
                  std::string::npos)
            << answer.body;
        EXPECT_EQ(a.store.Summarize("2026-12-24").devices, 0) << "nothing of it is stored";
    }
    Analytics a;
    // A body that is not the gzip it claims to be is a bad request (400), while an encoding the
    // service does not take is an unsupported media type (415).
    EXPECT_EQ(a.service.Batch(Post("garbage", {{"Content-Encoding", "gzip"}})).status, 400);
    EXPECT_EQ(a.service.Batch(Post("{}", {{"Content-Encoding", "br"}})).status, 415);
    // 2 << 20 is 2,097,152 spaces, 2 MiB, which gzip shrinks to a few kilobytes. The limit must
    // therefore hold for the inflated size, not for the bytes received.
    EXPECT_EQ(
        a.service.Batch(Post(Gzipped(std::string(2 << 20, ' ')), {{"Content-Encoding", "gzip"}}))
            .status,
        413)
        << "a small body that inflates beyond 1 MiB";
}

TEST(AnalyticsService, LimitsTheBatchesOfADeviceAndOfAnAddress) {
    // With a limit of 2, two batches pass at one clock reading and the third gets 429. Moving the
    // manual clock on by one second lets a batch through again, without any real waiting. The
    // resent event is a duplicate, which does not affect the status.
    Analytics a(2);
    const std::string body = Json{{"events", {Event(1, "e")}}}.dump();
    EXPECT_EQ(a.service.Batch(Post(body)).status, 200);
    EXPECT_EQ(a.service.Batch(Post(body)).status, 200);
    EXPECT_EQ(a.service.Batch(Post(body)).status, 429);
    a.clock.AdvanceMilliseconds(1000);
    EXPECT_EQ(a.service.Batch(Post(body)).status, 200);
}

TEST(RemoteConfigService, ServesTheFileAsTextsWithAnEtagAndReadsItAgainWhenItChanges) {
    TempDir dir;
    const std::string path = dir.Path() + "/config.json";
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the service is built.
    std::ofstream(path) << R"({"BALL_SHOOT_SPEED": 80, "ads_is_show_inter": "True", "x": true})";
    std::ostringstream logText;
    LineLog log(logText);
    RemoteConfigService service(path, log);
    HttpResponse first = service.Answer(Get(""));
    EXPECT_EQ(first.status, 200);
    // Numbers and booleans come out as strings, 80 as "80" and true as "true", while the string
    // "True" keeps its capital letter.
    EXPECT_EQ(first.body, R"({"BALL_SHOOT_SPEED":"80","ads_is_show_inter":"True","x":"true"})");
    std::string etag;
    for (const auto& [name, value] : first.headers) {
        if (name == "ETag")
            etag = value;
    }
    ASSERT_FALSE(etag.empty());
    HttpResponse again = service.Answer(Get("", {{"If-None-Match", etag}}));
    EXPECT_EQ(again.status, 304);
    EXPECT_TRUE(again.body.empty());

    // Puts at least 5 ms between two writes of the file, so that their modification times can
    // differ.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ofstream(path) << R"({"BALL_SHOOT_SPEED": "90"})";
    // The old tag no longer matches, so the full body is sent. The new file replaces the values as
    // a whole: ads_is_show_inter and x are gone, not carried over.
    HttpResponse changed = service.Answer(Get("", {{"If-None-Match", etag}}));
    EXPECT_EQ(changed.status, 200);
    EXPECT_EQ(changed.body, R"({"BALL_SHOOT_SPEED":"90"})");

    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ofstream(path) << R"({"BALL_SHOOT_SPEED": )";
    EXPECT_EQ(service.Answer(Get("")).body, R"({"BALL_SHOOT_SPEED":"90"})")
        << "a broken file leaves the last good values";
    EXPECT_NE(logText.str().find("serving the last good values"), std::string::npos);
    // An array has no single text to serve, so such a file is refused by an exception.
    EXPECT_THROW(RemoteConfigService::Served(R"({"a": [1]})"), std::invalid_argument);
}

TEST(PushService, SendsOnlyWithTheOperatorsTokenAndRegistersOnlyValidDevices) {
    Backend b;
    const std::string message = R"({"title": "Hi", "text": "Come back"})";
    PushService off(b.store, b.clock, b.log, "");
    EXPECT_EQ(off.Send(Post(message, {{"Authorization", "Bearer "}})).status, 503);

    PushService push(b.store, b.clock, b.log, "s3cret");
    EXPECT_EQ(push.Send(Post(message)).status, 401);
    // One character short and, on the next line, one too many: a comparison of only the common
    // prefix would accept one of them.
    EXPECT_EQ(push.Send(Post(message, {{"Authorization", "Bearer s3cre"}})).status, 401);
    EXPECT_EQ(push.Send(Post(message, {{"Authorization", "Bearer s3cret!"}})).status, 401);
    const HttpResponse sent = push.Send(Post(message, {{"Authorization", "Bearer s3cret"}}));
    EXPECT_EQ(sent.status, 200);
    // No device has been registered or connected at this point, which is still a success, with
    // nothing delivered.
    EXPECT_EQ(Json::parse(sent.body)["delivered"], 0);
    // The token is right here, so the 400 is about the message itself.
    EXPECT_EQ(push.Send(Post(R"({"text": ""})", {{"Authorization", "Bearer s3cret"}})).status, 400);
    EXPECT_EQ(b.logText.str().find("s3cret"), std::string::npos) << "the token is never logged";

    // The first body has an invalid device_id, the second a valid one but no app_id; both fields
    // are required.
    EXPECT_EQ(push.RegisterDevice(Post("device_id=nope&app_id=a")).status, 400);
    EXPECT_EQ(push.RegisterDevice(Post(std::string("device_id=") + DEVICE)).status, 400);
    EXPECT_EQ(
        push.RegisterDevice(Post(std::string("device_id=") + DEVICE + "&app_id=plindo")).status,
        200);
    EXPECT_TRUE(b.store.IsPushDevice(DEVICE));
}

}  // namespace
}  // namespace server::test
