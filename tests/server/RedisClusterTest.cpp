// The Redis store behind running servers: on a real three-node cluster, two servers on one
// Redis, and many requests at once.
#include <gtest/gtest.h>
#include <hiredis/hiredis.h>
#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "LoopbackPort.h"
#include "RedisClusterProcess.h"
#include "RedisServerProcess.h"
#include "TempDir.h"
#include "server/RedisConnection.h"
#include "server/RedisRankStore.h"
#include "server/RedisRouter.h"

namespace server::test {
namespace {

constexpr const char* ALICE = "00000000-0000-4000-8000-00000000000a";
constexpr const char* BOB = "00000000-0000-4000-8000-00000000000b";

const PeriodWindows MONDAY = {PeriodWindow{"2024-05-20", 1'900'000'000},
                              PeriodWindow{"2024-W21", 1'900'000'000},
                              PeriodWindow{"2024-05", 1'900'000'000}, PeriodWindow{"all", 0}};

TEST(RedisCluster, ServesEachGameFromItsSlotWhicheverNodeItStartsFromAndFollowsAMove) {
    RedisClusterProcess cluster;
    RedisConnection node("127.0.0.1", cluster.Port(0), 0);
    for (const char* key : {"lb:{PLINDO}:nick", "{PLINDO}", "plain", "a{}b", "x{y}z{w}", ""}) {
        EXPECT_EQ(RedisRouter::SlotOf(key), node.Checked({"CLUSTER", "KEYSLOT", key})->integer)
            << key;
    }
    int slot = RedisRouter::SlotOf("{PLINDO}");
    int owner = cluster.NodeOf(slot);
    int other = (owner + 1) % RedisClusterProcess::NODES;
    // Started from a node that does not hold the game: the slot map sends it on.
    RedisRankStore store("127.0.0.1", cluster.Port(other), 0);
    store.SubmitScore("PLINDO", ALICE, 300, MONDAY);
    store.SetNickname("PLINDO", ALICE, "Otter");
    store.SubmitScore("OTHER", BOB, 5, MONDAY);  // another slot, maybe another node

    RedisRankStore fromOwner("127.0.0.1", cluster.Port(owner), 0);
    Board board = fromOwner.ReadOwn("PLINDO", ALICE, MONDAY);
    EXPECT_EQ(board.nickname, "Otter");
    EXPECT_EQ(board.standings[0].rank, 1);
    EXPECT_EQ(board.standings[0].score, 300);
    EXPECT_EQ(fromOwner.ReadOwn("OTHER", BOB, MONDAY).standings[3].score, 5);

    // The operator moves the game's slot: the store's map is stale, MOVED corrects it.
    cluster.MoveSlot(slot, other);
    store.SubmitScore("PLINDO", BOB, 500, MONDAY);
    Board::Tops tops = store.ReadTops("PLINDO", MONDAY, 10);
    ASSERT_EQ(tops[0].size(), 2u);
    EXPECT_EQ(tops[0][0].deviceId, BOB);
    EXPECT_EQ(tops[0][1].nickname, "Otter");
    EXPECT_EQ(fromOwner.ReadOwn("PLINDO", ALICE, MONDAY).standings[0].rank, 2);
}

TEST(RedisCluster, FollowsAnAskToTheSlotsNextOwnerForTheKeysItHasAlready) {
    RedisClusterProcess cluster;
    int slot = RedisRouter::SlotOf("{PLINDO}");
    int owner = cluster.NodeOf(slot);
    int next = (owner + 1) % RedisClusterProcess::NODES;
    RedisRouter router("127.0.0.1", cluster.Port(owner), 0);
    ASSERT_EQ(router.Run("PLINDO", {"SET", "{PLINDO}kept", "old owner"})->type, REDIS_REPLY_STATUS);
    cluster.BeginMove(slot, next);

    // A key the old owner lacks is asked for at the next owner; one it has is still its own.
    auto written = router.Run("PLINDO", {"HSET", "lb:{PLINDO}:nick", ALICE, "Otter"});
    ASSERT_EQ(written->type, REDIS_REPLY_INTEGER) << (written->str ? written->str : "");
    auto kept = router.Run("PLINDO", {"GET", "{PLINDO}kept"});
    ASSERT_EQ(kept->type, REDIS_REPLY_STRING);
    EXPECT_EQ(std::string(kept->str, kept->len), "old owner");

    RedisConnection nextOwner("127.0.0.1", cluster.Port(next), 0);
    nextOwner.Checked({"ASKING"});
    auto nickname = nextOwner.Checked({"HGET", "lb:{PLINDO}:nick", ALICE});
    ASSERT_EQ(nickname->type, REDIS_REPLY_STRING);
    EXPECT_EQ(std::string(nickname->str, nickname->len), "Otter");
}

// plindo-server as a child process on a store.
int StartServer(std::unique_ptr<ChildProcess>& process, const std::string& store,
                const TempDir& dir) {
    int port = LoopbackPort::Free();
    process = std::make_unique<ChildProcess>(
        std::vector<std::string>{PLINDO_SERVER, "--listen", "127.0.0.1:" + std::to_string(port),
                                 "--store", store, "--rate-limit", "0", "--top-cache-ms", "100"},
        dir.Path() + "/server-" + std::to_string(port) + ".txt");
    for (int i = 0; i < 500 && process->Running(); ++i) {
        if (httplib::Client("127.0.0.1", port).Get("/id/leaderboard/get_top"))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return port;
}

nlohmann::json Data(int port, const std::string& device) {
    auto result = httplib::Client("127.0.0.1", port)
                      .Get("/id/leaderboard/get_top?device_id=" + device + "&game_name=PLINDO");
    return result ? nlohmann::json::parse(result->body)["DATA"] : nlohmann::json();
}

// The server's own calls: pipelined on its loops' connections, redirected there too.
TEST(RedisCluster, AServerFollowsTheGamesSlotFromItsLoops) {
    TempDir dir;
    RedisClusterProcess cluster;
    int slot = RedisRouter::SlotOf("{PLINDO}");
    int owner = cluster.NodeOf(slot);
    int other = (owner + 1) % RedisClusterProcess::NODES;
    std::unique_ptr<ChildProcess> process;
    int port =
        StartServer(process, "redis://127.0.0.1:" + std::to_string(cluster.Port(other)), dir);
    httplib::Client client("127.0.0.1", port);
    auto post = [&](int score, const char* device) {
        auto result = client.Post(
            "/id/leaderboard/update_score",
            "score=" + std::to_string(score) + "&device_id=" + device + "&game_name=PLINDO",
            "application/x-www-form-urlencoded");
        return result ? result->status : 0;
    };
    ASSERT_EQ(post(300, ALICE), 200);
    EXPECT_EQ(Data(port, ALICE)["USER_SCORE_ALL_TIME"], 300);
    cluster.MoveSlot(slot, other);
    ASSERT_EQ(post(500, BOB), 200);
    EXPECT_EQ(Data(port, ALICE)["USER_RANK_ALL_TIME"], 2);
    EXPECT_EQ(Data(port, BOB)["USER_RANK_ALL_TIME"], 1);
}

TEST(RedisCluster, TwoServersOnOneRedisServeTheSameBoards) {
    TempDir dir;
    RedisServerProcess redis;
    std::string store = "redis://127.0.0.1:" + std::to_string(redis.Port());
    std::unique_ptr<ChildProcess> first;
    std::unique_ptr<ChildProcess> second;
    int a = StartServer(first, store, dir);
    int b = StartServer(second, store, dir);
    httplib::Client toA("127.0.0.1", a);
    httplib::Client toB("127.0.0.1", b);
    ASSERT_EQ(toB.Get("/id/leaderboard/get_top?device_id=" + std::string(BOB) + "&game_name=PLINDO")
                  ->status,
              200);  // B has cached its (empty) lists
    auto body = [](int score, const char* device) {
        return "score=" + std::to_string(score) + "&device_id=" + device + "&game_name=PLINDO";
    };
    ASSERT_EQ(toA.Post("/id/leaderboard/update_score", body(700, ALICE),
                       "application/x-www-form-urlencoded")
                  ->status,
              200);
    ASSERT_EQ(toB.Post("/id/leaderboard/update_score", body(900, BOB),
                       "application/x-www-form-urlencoded")
                  ->status,
              200);
    // Standings are always read from the store; lists written elsewhere show within the cache age.
    EXPECT_EQ(Data(b, ALICE)["USER_RANK_ALL_TIME"], 2);
    EXPECT_EQ(Data(a, BOB)["USER_RANK_ALL_TIME"], 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    for (int port : {a, b}) {
        nlohmann::json data = Data(port, ALICE);
        ASSERT_EQ(data["TOP_ALL_TIME"].size(), 2u) << port;
        EXPECT_EQ(data["TOP_ALL_TIME"][0]["ALL_TIME"], "900");
        EXPECT_EQ(data["TOP_ALL_TIME"][1]["ALL_TIME"], "700");
    }
}

// The top lists are read on the loops too: once they age out, a Redis that is gone is a 503.
TEST(RedisCluster, AGetTopWhoseListsAgedOutWhileRedisIsGoneIsAnswered503) {
    TempDir dir;
    RedisServerProcess redis;
    std::unique_ptr<ChildProcess> process;
    int port = StartServer(process, "redis://127.0.0.1:" + std::to_string(redis.Port()), dir);
    httplib::Client client("127.0.0.1", port);
    std::string path =
        "/id/leaderboard/get_top?device_id=" + std::string(ALICE) + "&game_name=PLINDO";
    ASSERT_EQ(client.Get(path)->status, 200);
    redis.Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto result = client.Get(path);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 503);
        EXPECT_EQ(nlohmann::json::parse(result->body)["MSG_CODE"], 300);
    }
}

// Requests that reach a loop together are served by one script call; each gets its own answer.
TEST(RedisCluster, ManyWritesAndReadsAtOnceEachAnswerTheirOwnDevice) {
    TempDir dir;
    RedisServerProcess redis;
    std::unique_ptr<ChildProcess> process;
    int port = StartServer(process, "redis://127.0.0.1:" + std::to_string(redis.Port()), dir);
    constexpr int DEVICES = 40;
    auto device = [](int i) {
        char id[37];
        std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", i);
        return std::string(id);
    };
    // Each device writes twice at once, its better score second or first, while device DEVICES,
    // which never scores, is read in the same calls.
    std::vector<std::thread> writers;
    for (int n = 0; n < 2 * DEVICES; ++n) {
        writers.emplace_back([&, n] {
            int i = n / 2;
            int score = (n + i) % 2 ? 100 + i : 50 + i;
            auto result = httplib::Client("127.0.0.1", port)
                              .Post("/id/leaderboard/update_score",
                                    "score=" + std::to_string(score) + "&device_id=" + device(i) +
                                        "&game_name=PLINDO",
                                    "application/x-www-form-urlencoded");
            ASSERT_EQ(result ? result->status : 0, 200) << n;
            // The better score, or this one if it came first.
            int shown = nlohmann::json::parse(result->body)["DATA"]["USER_SCORE_TODAY"];
            EXPECT_TRUE(shown == 100 + i || shown == score) << n;
        });
        writers.emplace_back(
            [&] { EXPECT_EQ(Data(port, device(DEVICES))["USER_SCORE_TODAY"], 0); });
    }
    for (std::thread& writer : writers)
        writer.join();
    // Device DEVICES never scored: it reads among the others with rank 0.
    std::vector<nlohmann::json> answers((DEVICES + 1) * 3);
    std::vector<std::thread> readers;
    for (std::size_t n = 0; n < answers.size(); ++n)
        readers.emplace_back(
            [&, n] { answers[n] = Data(port, device(static_cast<int>(n) % (DEVICES + 1))); });
    for (std::thread& reader : readers)
        reader.join();
    for (std::size_t n = 0; n < answers.size(); ++n) {
        int i = static_cast<int>(n) % (DEVICES + 1);
        EXPECT_EQ(answers[n]["USER_SCORE_TODAY"], i < DEVICES ? 100 + i : 0) << n;
        EXPECT_EQ(answers[n]["USER_RANK_ALL_TIME"], i < DEVICES ? DEVICES - i : 0) << n;
    }
}

}  // namespace
}  // namespace server::test
