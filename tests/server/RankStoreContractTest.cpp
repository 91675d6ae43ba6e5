// One contract for every store: the SQLite file and Redis must rank alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <thread>

#include "RedisServerProcess.h"
#include "TempDir.h"
#include "server/RedisRankStore.h"
#include "server/SqliteRankStore.h"

namespace server::test {
namespace {

constexpr const char* GAME = "PLINDO";
constexpr const char* ALICE = "00000000-0000-4000-8000-00000000000a";
constexpr const char* BOB = "00000000-0000-4000-8000-00000000000b";
constexpr const char* CAROL = "00000000-0000-4000-8000-00000000000c";

// The end only needs to lie ahead of the clock, as a store that expires its keys could otherwise
// drop them during a test. All time has 0, for no end.
PeriodWindows Windows(const std::string& day, const std::string& week, const std::string& month) {
    return {PeriodWindow{day, 1'900'000'000}, PeriodWindow{week, 1'900'000'000},
            PeriodWindow{month, 1'900'000'000}, PeriodWindow{"all", 0}};
}

const PeriodWindows MONDAY = Windows("2024-05-20", "2024-W21", "2024-05");
// Shares week and month with MONDAY, so moving from one to the other starts a new day and nothing
// else.
const PeriodWindows TUESDAY = Windows("2024-05-21", "2024-W21", "2024-05");

// What the fixture needs from a backend: a NAME for the test names, an Open that returns a
// connected store, and ownership of whatever the store lives on, here the directory with its file.
struct SqliteStores {
    static constexpr const char* NAME = "Sqlite";
    TempDir dir;
    std::unique_ptr<RankStore> Open() {
        return std::make_unique<SqliteRankStore>(dir.Path() + "/leaderboard.sqlite");
    }
};

struct RedisStores {
    static constexpr const char* NAME = "Redis";
    // A server of its own for each fixture object, so no test sees another's data.
    RedisServerProcess redis;
    std::unique_ptr<RankStore> Open() {
        return std::make_unique<RedisRankStore>("127.0.0.1", redis.Port(), 0);
    }
};

// GoogleTest builds a new fixture for each test and each backend, so every test starts with an
// empty store.
template <typename Stores>
class RankStoreContract : public testing::Test {
  protected:
    // Must stay declared before store. Members are initialised in this order and destroyed in
    // reverse, so the server or directory exists when Open runs and is still there when the store
    // closes.
    Stores stores;
    std::unique_ptr<RankStore> store = stores.Open();

    Board Own(const std::string& device, const PeriodWindows& windows = MONDAY) {
        return store->ReadOwn(GAME, device, windows);
    }
    Board::Tops Tops(const PeriodWindows& windows = MONDAY, std::size_t size = 10) {
        return store->ReadTops(GAME, windows, size);
    }
};

// Makes the test names end in Sqlite or Redis instead of a type index.
struct StoreNames {
    template <typename Stores>
    static std::string GetName(int) {
        return Stores::NAME;
    }
};

using AllStores = testing::Types<SqliteStores, RedisStores>;
TYPED_TEST_SUITE(RankStoreContract, AllStores, StoreNames);

// Reduces a top list to its ids, so that a whole order can be compared at once.
std::vector<std::string> Devices(const std::vector<Board::Entry>& entries) {
    std::vector<std::string> devices;
    for (const auto& entry : entries)
        devices.push_back(entry.deviceId);
    return devices;
}

TYPED_TEST(RankStoreContract, ADeviceWithoutScoresHasRankAndScoreZeroEverywhere) {
    // The fixture is a base class that depends on the template parameter, so its members are found
    // only through this->.
    Board board = this->Own(ALICE);
    EXPECT_EQ(board.nickname, "");
    for (std::size_t period = 0; period < PERIOD_COUNT; ++period) {
        EXPECT_EQ(board.standings[period].rank, 0);
        EXPECT_EQ(board.standings[period].score, 0);
        EXPECT_TRUE(this->Tops()[period].empty());
    }
}

TYPED_TEST(RankStoreContract, KeepsTheBestScoreOfEachWindow) {
    this->store->SubmitScore(GAME, ALICE, 300, MONDAY);
    this->store->SubmitScore(GAME, ALICE, 100, MONDAY);
    EXPECT_EQ(this->Own(ALICE, MONDAY).standings[0].score, 300);

    // Lower than Monday's 300, so it can count for the new day alone.
    this->store->SubmitScore(GAME, ALICE, 200, TUESDAY);
    Board tuesday = this->Own(ALICE, TUESDAY);
    // A new day starts empty; the week, the month and all time remember Monday's 300.
    EXPECT_EQ(tuesday.standings[static_cast<int>(Period::Today)].score, 200);
    EXPECT_EQ(tuesday.standings[static_cast<int>(Period::Week)].score, 300);
    EXPECT_EQ(tuesday.standings[static_cast<int>(Period::Month)].score, 300);
    EXPECT_EQ(tuesday.standings[static_cast<int>(Period::AllTime)].score, 300);
    Board::Tops tops = this->Tops(TUESDAY);
    ASSERT_EQ(tops[0].size(), 1u);
    // An entry carries the device's best of all four periods, whichever list it stands in: 200 for
    // today beside 300 for the rest.
    EXPECT_EQ(tops[0][0].scores, (std::array<std::int64_t, PERIOD_COUNT>{200, 300, 300, 300}));
}

TYPED_TEST(RankStoreContract, EqualScoresRankByWhoReachedTheScoreFirst) {
    this->store->SubmitScore(GAME, BOB, 500, MONDAY);
    this->store->SubmitScore(GAME, ALICE, 500, MONDAY);
    this->store->SubmitScore(GAME, CAROL, 400, MONDAY);
    // Sending an equal score again must not move Bob behind Alice.
    this->store->SubmitScore(GAME, BOB, 500, MONDAY);
    // Bob and Alice both have 500 and Bob was first. Had his repeated 500 counted as a new
    // arrival, Alice would lead.
    EXPECT_EQ(Devices(this->Tops()[0]), (std::vector<std::string>{BOB, ALICE, CAROL}));
    EXPECT_EQ(this->Own(ALICE).standings[0].rank, 2);
    EXPECT_EQ(this->Own(CAROL).standings[0].rank, 3);

    // Carol reaching 500 later ranks her after both.
    this->store->SubmitScore(GAME, CAROL, 500, MONDAY);
    EXPECT_EQ(Devices(this->Tops()[0]), (std::vector<std::string>{BOB, ALICE, CAROL}));
    // Alice beating it leads.
    this->store->SubmitScore(GAME, ALICE, 501, MONDAY);
    EXPECT_EQ(Devices(this->Tops()[0]), (std::vector<std::string>{ALICE, BOB, CAROL}));
    // Bob did not write again, yet his rank moves from 1 to 2 because Alice passed him.
    EXPECT_EQ(this->Own(BOB).standings[0].rank, 2);
}

TYPED_TEST(RankStoreContract, TopListsAreCutToTheAskedSizeWhileRanksCountEveryone) {
    for (int i = 0; i < 12; ++i) {
        // An id has 36 characters, 24 in the fixed part and 12 padded digits, plus the terminating
        // zero.
        char device[37];
        std::snprintf(device, sizeof device, "00000000-0000-4000-8000-%012d", i);
        this->store->SubmitScore(GAME, device, 1000 - i, MONDAY);
    }
    Board::Tops tops = this->Tops(MONDAY, 5);
    for (const auto& top : tops) {
        ASSERT_EQ(top.size(), 5u);
    }
    EXPECT_EQ(tops[0][0].scores[0], 1000);
    // Scores run from 1000 down to 989, so the fifth entry has 1000 - 4 = 996.
    EXPECT_EQ(tops[0][4].scores[0], 996);
    Board last = this->Own("00000000-0000-4000-8000-000000000011");
    // The twelfth device is outside the list of five, but its rank still counts the eleven ahead
    // of it.
    EXPECT_EQ(last.standings[0].rank, 12);
    EXPECT_EQ(last.standings[0].score, 989);
    EXPECT_EQ(this->Own("00000000-0000-4000-8000-000000000000").standings[3].rank, 1);
}

TYPED_TEST(RankStoreContract, KeepsTheWholeScoreRangeExactly) {
    this->store->SubmitScore(GAME, ALICE, 0, MONDAY);
    // The largest 32-bit signed value and its neighbour. A store that rounded scores, for instance
    // to single-precision floats, would make the two equal.
    this->store->SubmitScore(GAME, BOB, 2147483647, MONDAY);
    this->store->SubmitScore(GAME, CAROL, 2147483646, MONDAY);
    EXPECT_EQ(this->Own(ALICE).standings[0].rank, 3);  // a score of 0 is still a score
    Board::Tops tops = this->Tops();
    EXPECT_EQ(tops[0][0].scores[3], 2147483647);
    EXPECT_EQ(tops[0][1].scores[3], 2147483646);
}

TYPED_TEST(RankStoreContract, NicknamesAreKeptPerGameAndShownInTheTopLists) {
    // Top lists hold devices with a score, so the nickname needs one to be seen there.
    this->store->SubmitScore(GAME, ALICE, 10, MONDAY);
    this->store->SetNickname(GAME, ALICE, "Cá Voi");
    this->store->SetNickname(GAME, ALICE, "Cá Voi 🐳");
    // The same device under another game: neither name may replace the other.
    this->store->SetNickname("OTHER", ALICE, "Elsewhere");
    EXPECT_EQ(this->Own(ALICE).nickname, "Cá Voi 🐳");
    EXPECT_EQ(this->Tops()[2][0].nickname, "Cá Voi 🐳");
    EXPECT_EQ(this->store->ReadOwn("OTHER", ALICE, MONDAY).nickname, "Elsewhere");
    // A nickname alone does not put a device on a board.
    EXPECT_TRUE(this->store->ReadTops("OTHER", MONDAY, 10)[0].empty());
}

TYPED_TEST(RankStoreContract, ConcurrentWritersKeepEachDevicesBest) {
    const std::vector<std::string> devices{ALICE, BOB, CAROL};
    std::map<std::string, std::int64_t> best;
    // The eight plans are drawn before a thread starts, so the expected bests are known up front
    // and the random generator is not shared between threads.
    std::vector<std::vector<std::pair<std::string, std::int64_t>>> plans(8);
    std::mt19937 random(7);
    for (auto& plan : plans) {
        for (int i = 0; i < 40; ++i) {
            const std::string& device = devices[random() % devices.size()];
            std::int64_t score = random() % 100000;
            plan.emplace_back(device, score);
            best[device] = std::max(best[device], score);
        }
    }
    std::vector<std::thread> writers;
    for (const auto& plan : plans) {
        // Each thread works on its own copy of its plan. The rest is captured by reference and
        // outlives the threads, which are joined below.
        writers.emplace_back([&, plan] {
            for (const auto& [device, score] : plan) {
                this->store->SubmitScore(GAME, device, score, MONDAY);
                // The results are ignored. The reads are there to run between other threads'
                // writes on the same store.
                this->Own(device);
                this->Tops();
            }
        });
    }
    for (auto& writer : writers)
        writer.join();

    // Read after the joins, when no write is still under way.
    const auto today = this->Tops()[0];
    ASSERT_EQ(today.size(), devices.size());
    for (std::size_t i = 0; i < today.size(); ++i) {
        EXPECT_EQ(today[i].scores[0], best[today[i].deviceId]) << today[i].deviceId;
        // Ranks start at 1, so the entry at index 0 must report rank 1. This ties the two kinds of
        // read to each other.
        EXPECT_EQ(this->Own(today[i].deviceId).standings[0].rank, static_cast<std::int64_t>(i + 1));
        if (i > 0) {
            EXPECT_GE(today[i - 1].scores[0], today[i].scores[0]);
        }
    }
}

}  // namespace
}  // namespace server::test
