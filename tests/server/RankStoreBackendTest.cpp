// What is particular to each backend: how it fails, and how it stores windows.
#include <gtest/gtest.h>
#include <hiredis/hiredis.h>

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/post.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "ChildProcess.h"
#include "LoopbackPort.h"
#include "RedisServerProcess.h"
#include "TempDir.h"
#include "server/HttpLoop.h"
#include "server/HttpRoutes.h"
#include "server/LineLog.h"
#include "server/RedisConnection.h"
#include "server/RedisRankStore.h"
#include "server/SqliteRankStore.h"
#include "server/StoreError.h"

namespace server::test {
namespace {

constexpr const char* DEVICE = "00000000-0000-4000-8000-00000000000a";

// The windows stand in the order today, week, month, all time, which is also the order of the
// standings. The all-time window ends at 0, meaning it has no end, and Windows(0) gives the other
// three no end either.
PeriodWindows Windows(std::int64_t endsAt) {
    return {PeriodWindow{"2024-05-20", endsAt}, PeriodWindow{"2024-W21", endsAt},
            PeriodWindow{"2024-05", endsAt}, PeriodWindow{"all", 0}};
}

TEST(SqliteRankStore, RefusesAFileThatIsNotADatabaseOrCannotBeCreated) {
    TempDir dir;
    // The temporary stream is closed at the end of this statement, so the junk is on disk before
    // the store opens the file.
    std::ofstream(dir.Path() + "/junk.sqlite") << std::string(4096, 'x');
    EXPECT_THROW(SqliteRankStore(dir.Path() + "/junk.sqlite"), StoreError);
    // SQLite can create a missing file but not the directories above it.
    EXPECT_THROW(SqliteRankStore(dir.Path() + "/missing/dir/lb.sqlite"), StoreError);
}

TEST(SqliteRankStore, KeepsScoresAcrossReopeningAndDropsEndedDays) {
    TempDir dir;
    const std::string path = dir.Path() + "/lb.sqlite";
    // Only the day key changes. The week and month keys stay the same, as both days fall in them.
    PeriodWindows tuesday = Windows(0);
    tuesday[0].key = "2024-05-21";
    {
        // This store is closed at the end of the block, so what the next one reads must have come
        // from the file.
        SqliteRankStore store(path);
        store.SubmitScore("PLINDO", DEVICE, 70, Windows(0));
        store.SetNickname("PLINDO", DEVICE, "Otter");
    }
    SqliteRankStore store(path);
    Board board = store.ReadOwn("PLINDO", DEVICE, Windows(0));
    EXPECT_EQ(board.nickname, "Otter");
    EXPECT_EQ(board.standings[3].score, 70);
    // Writing into Tuesday deletes Monday's rows: reading Monday again finds nothing.
    store.SubmitScore("PLINDO", DEVICE, 5, tuesday);
    EXPECT_EQ(store.ReadOwn("PLINDO", DEVICE, Windows(0)).standings[0].score, 0);
    // The week key is the same on both days, so the week's 70 outlives the deletion of Monday's
    // rows and is not lowered by the 5.
    EXPECT_EQ(store.ReadOwn("PLINDO", DEVICE, Windows(0)).standings[1].score, 70);
}

// Without a pause in the writes, a WAL file would only ever grow. Starting over cuts it back to
// its size limit, so it shrinks at least once.
TEST(SqliteRankStore, ItsWalFileStartsOverUnderWritesThatNeverStop) {
    TempDir dir;
    const std::string path = dir.Path() + "/lb.sqlite";
    SqliteRankStore store(path);
    std::uintmax_t largest = 0;
    bool shrank = false;
    // The deadline ends the loop with a failed check if the file never shrinks.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int score = 1; !shrank && std::chrono::steady_clock::now() < deadline; ++score) {
        // The sum keeps twelve digits, as the last group of an id needs. Ids repeat after 5000
        // writes, but the score has risen by 5000 by then, so each write is a new best and really
        // changes rows.
        std::string device =
            "00000000-0000-4000-8000-" + std::to_string(100000000000 + score % 5000);
        store.SubmitScore("PLINDO", device, score, Windows(0));
        std::error_code ignored;
        std::uintmax_t size = std::filesystem::file_size(path + "-wal", ignored);
        // The size after each write is compared with the largest seen before it. Sizes of 3, 4 and
        // then 2 megabytes would end the loop at the third write.
        shrank = size < largest;
        largest = std::max(largest, size);
    }
    EXPECT_TRUE(shrank) << "the WAL file grew to " << largest << " bytes";
}

TEST(RedisRankStore, WindowKeysShareTheGamesSlotAndExpireAfterTheirWindow) {
    RedisServerProcess redis;
    RedisRankStore store("127.0.0.1", redis.Port(), 0);
    // Seconds since 1970, far ahead of the clock, because Redis deletes a key at once when its
    // expiry time has already passed.
    const std::int64_t endsAt = 4'000'000'000;
    store.SubmitScore("PLINDO", DEVICE, 10, Windows(endsAt));
    // The device alone on the board beats its own score: its old ticket leaves the rank sets.
    store.SubmitScore("PLINDO", DEVICE, 20, Windows(endsAt));

    // A second connection looks at the raw keys, past the store.
    RedisConnection connection("127.0.0.1", redis.Port(), 0);
    std::vector<std::string> keys = RedisRankStore::Keys("PLINDO", Windows(endsAt));
    for (const std::string& key : keys) {
        // rfind with position 0 can match only at the start, so this is a prefix test. Redis
        // Cluster hashes just the part in braces, so keys sharing {PLINDO} land in one slot and
        // can be used together in one script.
        EXPECT_EQ(key.rfind("lb:{PLINDO}:", 0), 0u) << key;
    }
    // keys: nick, reached, then rank and ticket of today, week, month, all time.
    for (std::size_t i = 2; i < keys.size(); ++i) {
        // EXPIRETIME answers -1 for a key without expiry and -2 for a key that does not exist, so
        // this also proves that the keys were written. Indexes 2 to 7 are the dated windows, kept
        // one hour past their end: 4000000000 becomes 4000003600. Indexes 8 and 9 are all time.
        auto reply = connection.Checked({"EXPIRETIME", keys[i]});
        EXPECT_EQ(reply->integer, i < 8 ? endsAt + 3600 : -1) << keys[i];
    }
}

// On an event loop the writes queued in one turn go to Redis in one script call.
TEST(RedisRankStore, WritesGatheredInOneCallAreAppliedInTheOrderTheyCame) {
    RedisServerProcess redis;
    RedisRankStore store("127.0.0.1", redis.Port(), 0);
    HttpRoutes routes;
    std::ostringstream logText;
    LineLog log(logText);
    HttpSettings settings;
    std::atomic<std::size_t> openConnections{0};
    HttpLoop loop(routes, log, settings, openConnections);

    // The first device's id sorts after the second's, so an order of equal scores taken from
    // the ids instead of the arrival would show; the second device writes three times.
    const std::string first = "00000000-0000-4000-8000-00000000000b";
    const std::string second = "00000000-0000-4000-8000-00000000000a";
    // device is a reference, so the strings it names must outlive the array, as first and second
    // do.
    struct Write {
        const std::string& device;
        std::int64_t score;
        Board::Standing shown;
    };
    // Each answer must show the board right after its own write, not after the whole batch. The
    // first device leads with 50, the second joins behind it with an equal 50, then passes it with
    // 70. The 60 and the 40 beat nothing, so the standings 70 and 50 remain, with the first device
    // now at rank 2.
    const Write writes[] = {{first, 50, {1, 50}},
                            {second, 50, {2, 50}},
                            {second, 70, {1, 70}},
                            {second, 60, {1, 70}},
                            {first, 40, {2, 50}}};
    std::vector<Board> answers(std::size(writes));
    std::size_t answered = 0;
    // All five writes are queued inside one handler, so the loop cannot turn to anything else
    // between them. The handler does not run before loop.Run below.
    boost::asio::post(loop.Context(), [&] {
        for (std::size_t i = 0; i < std::size(writes); ++i) {
            // The callback holds references to locals of this test, which is sound because Run
            // returns before they go out of scope. The index is copied, since i changes while the
            // answers are still outstanding.
            store.QueueScore("PLINDO", writes[i].device, writes[i].score, Windows(0),
                             [&, i](std::exception_ptr failure, const Board& standings) {
                                 EXPECT_FALSE(failure) << i;
                                 answers[i] = standings;
                                 // The last answer stops the loop, which lets Run return. Counting
                                 // answers instead of looking for the last index makes no
                                 // assumption about the order of the callbacks.
                                 if (++answered == std::size(writes))
                                     loop.Stop();
                             });
        }
    });
    loop.Run();

    for (std::size_t i = 0; i < std::size(writes); ++i) {
        // The four windows start empty and take the same writes, so their standings must be equal.
        for (std::size_t period = 0; period < PERIOD_COUNT; ++period) {
            EXPECT_EQ(answers[i].standings[period].rank, writes[i].shown.rank) << i;
            EXPECT_EQ(answers[i].standings[period].score, writes[i].shown.score) << i;
        }
    }
    EXPECT_EQ(store.ReadOwn("PLINDO", first, Windows(0)).standings[0].rank, 2);
    // Five writes from two devices leave two entries: a better score replaces the device's old
    // ticket instead of adding a second one.
    EXPECT_EQ(store.ReadTops("PLINDO", Windows(0), 5)[3].size(), 2u);
}

// Older versions kept each period's best twice, also in a set by device that the top lists
// read; their data must read and take writes as before.
TEST(RedisRankStore, ServesTheDataOfVersionsThatAlsoKeptABestSetByDevice) {
    RedisServerProcess redis;
    RedisConnection connection("127.0.0.1", redis.Port(), 0);
    const std::string a = "00000000-0000-4000-8000-00000000000a";
    const std::string b = "00000000-0000-4000-8000-00000000000b";
    const std::string c = "00000000-0000-4000-8000-00000000000c";
    // A ticket is 16 hex digits followed by the device id. Redis sorts members of equal score by
    // their bytes, and the digits count down as reached goes up: 1 gives digits ending in fe, 2
    // gives fd. Read from the highest down, the earlier device therefore comes first.
    auto ticket = [](std::int64_t reached, const std::string& device) {
        // Sixteen digits and the terminating zero.
        char count[17];
        std::snprintf(count, sizeof count, "%016llx",
                      static_cast<unsigned long long>((std::int64_t{1} << 52) - 1 - reached));
        return count + device;
    };
    // b reached 70 after a did, so a ranks first.
    const std::pair<const std::string&, std::int64_t> written[] = {{a, 70}, {b, 70}, {c, 40}};
    for (const char* window : {"today:2024-05-20", "week:2024-W21", "month:2024-05", "all:all"}) {
        // The count starts again for each window, so a, b and c get the tickets 1, 2 and 3 in all
        // four.
        std::int64_t reached = 0;
        for (const auto& [device, score] : written) {
            const std::string member = ticket(++reached, device);
            const std::string prefix = "lb:{PLINDO}:";
            connection.Checked({"ZADD", prefix + "rank:" + window, std::to_string(score), member});
            connection.Checked({"ZADD", prefix + "best:" + window, std::to_string(score), device});
            connection.Checked({"HSET", prefix + "ticket:" + window, device, member});
        }
    }
    // Matches the highest count used in the tickets above, so that counting on from it gives later
    // tickets than those already stored.
    connection.Checked({"SET", "lb:{PLINDO}:reached", "3"});
    connection.Checked({"HSET", "lb:{PLINDO}:nick", b, "Otter"});

    RedisRankStore store("127.0.0.1", redis.Port(), 0);
    Board own = store.ReadOwn("PLINDO", b, Windows(0));
    EXPECT_EQ(own.nickname, "Otter");
    EXPECT_EQ(own.standings[2].rank, 2);
    EXPECT_EQ(own.standings[2].score, 70);
    Board::Tops tops = store.ReadTops("PLINDO", Windows(0), 5);
    ASSERT_EQ(tops[1].size(), 3u);
    EXPECT_EQ(tops[1][1].deviceId, b);
    EXPECT_EQ(tops[1][1].nickname, "Otter");
    // Index 1 is the week list, where c is third. Its scores also carry the all-time best, here
    // 40.
    EXPECT_EQ(tops[1][2].scores[3], 40);

    store.SubmitScore("PLINDO", c, 80, Windows(0));
    store.SubmitScore("PLINDO", a, 60, Windows(0));
    // c now leads with 80. The 60 does not lower a's 70, so a is second and still ahead of b,
    // which reached 70 later.
    EXPECT_EQ(store.ReadOwn("PLINDO", a, Windows(0)).standings[3].rank, 2);
    tops = store.ReadTops("PLINDO", Windows(0), 5);
    ASSERT_EQ(tops[3].size(), 3u);
    EXPECT_EQ(tops[3][0].deviceId, c);
    EXPECT_EQ(tops[3][0].scores[0], 80);
    EXPECT_EQ(tops[3][1].deviceId, a);
    EXPECT_EQ(tops[3][1].scores[3], 70);
}

TEST(RedisRankStore, ResendsItsScriptsWhenTheServerForgotThem) {
    RedisServerProcess redis;
    RedisRankStore store("127.0.0.1", redis.Port(), 0);
    // The flush comes after the store has connected and empties the server's script cache while
    // that connection stays open. A script called by its hash alone then fails with NOSCRIPT. The
    // write and both kinds of read below must still succeed.
    RedisConnection("127.0.0.1", redis.Port(), 0).Checked({"SCRIPT", "FLUSH"});
    store.SubmitScore("PLINDO", DEVICE, 10, Windows(0));
    EXPECT_EQ(store.ReadOwn("PLINDO", DEVICE, Windows(0)).standings[0].score, 10);
    EXPECT_EQ(store.ReadTops("PLINDO", Windows(0), 5)[0].size(), 1u);
}

TEST(RedisRankStore, ReportsAServerThatIsMissingOrGoneAsAStoreError) {
    // Nothing is expected to listen on port 1, so the constructor itself must report the failure.
    EXPECT_THROW(RedisRankStore("127.0.0.1", 1, 0), StoreError);

    RedisServerProcess redis;
    RedisRankStore store("127.0.0.1", redis.Port(), 0);
    store.SubmitScore("PLINDO", DEVICE, 10, Windows(0));
    // The store's connection was working until now, so this covers losing a server in use, unlike
    // the refused connection above.
    redis.Stop();
    EXPECT_THROW(store.SubmitScore("PLINDO", DEVICE, 20, Windows(0)), StoreError);
    EXPECT_THROW(store.ReadOwn("PLINDO", DEVICE, Windows(0)), StoreError);
    EXPECT_THROW(store.ReadTops("PLINDO", Windows(0), 5), StoreError);
}

TEST(RedisRankStore, WaitsForARedisStillLoadingItsDataSetAndSaysSo) {
    TempDir dir;
    const int port = LoopbackPort::Free();
    // Starts Redis on the same port and directory each time, so the second server loads what the
    // first one saved. It returns as soon as a TCP connection is accepted, which Redis does while
    // still loading. A probe that waited for a normal reply would miss the state under test.
    auto start = [&](const std::vector<std::string>& extra) {
        std::vector<std::string> command{REDIS_SERVER, "--port",    std::to_string(port),
                                         "--bind",     "127.0.0.1", "--save",
                                         "",           "--dir",     dir.Path()};
        command.insert(command.end(), extra.begin(), extra.end());
        auto redis = std::make_unique<ChildProcess>(command, dir.Path() + "/redis.log");
        // At most 400 pauses of 10 milliseconds, about four seconds.
        for (int attempt = 0; attempt < 400; ++attempt) {
            redisContext* probe = redisConnect("127.0.0.1", port);
            bool up = probe && !probe->err;
            redisFree(probe);
            if (up)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return redis;
    };
    {
        auto redis = start({});
        RedisRankStore store("127.0.0.1", port, 0);
        store.SubmitScore("PLINDO", DEVICE, 10, Windows(0));
        RedisConnection connection("127.0.0.1", port, 0);
        // The filler keys exist to make the later load last long enough to be noticed.
        connection.Checked(
            {"EVAL", "for i = 1, 2000 do redis.call('SET', 'filler:' .. i, i) end", "0"});
        // Automatic snapshots are off, so the data reaches the disk through this command. SAVE
        // replies once the file is written.
        connection.Checked({"SAVE"});
        redis->Signal(SIGTERM);
        // The process must be gone before the next one can bind the same port.
        redis->Wait(5000);
    }
    // Half a millisecond a key: about a second of loading, answering clients every kilobyte.
    auto redis =
        start({"--key-load-delay", "500", "--loading-process-events-interval-bytes", "1024"});
    std::vector<std::string> notices;
    // The constructor has to wait until loading is over and pass its notice to the callback.
    RedisRankStore store("127.0.0.1", port, 0,
                         [&](const std::string& line) { notices.push_back(line); });
    // One notice for the whole wait, however long it lasts.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("is loading its data set; waiting for it"), std::string::npos)
        << notices[0];
    // The score from before the restart shows that the store waited for the full data set instead
    // of starting on an empty one.
    EXPECT_EQ(store.ReadOwn("PLINDO", DEVICE, Windows(0)).standings[3].score, 10);
}

}  // namespace
}  // namespace server::test
