/*
 * Tests the in-memory leaderboards for four time windows. One test feeds random scores both to the
 * boards and to a plain map, then compares ranks and tops with a sorted copy of the map. The other
 * moves from one day to the next and follows which boards start over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "server/GameBoards.h"

namespace server::test {
namespace {

// Only the first window varies, so two results with different days share their week, month and
// all-time boards.
PeriodWindows Windows(const std::string& today) {
    return {PeriodWindow{today, 0}, PeriodWindow{"2024-W21", 0}, PeriodWindow{"2024-05", 0},
            PeriodWindow{"all", 0}};
}

constexpr auto TODAY = static_cast<std::size_t>(Period::Today);
constexpr auto WEEK = static_cast<std::size_t>(Period::Week);

// The boards' answers against a plain count over every device, through enough devices and
// rising scores that the rank order is cut, joined and reordered many times over.
TEST(GameBoardsTest, RanksAndTopMatchACountOfEveryoneAhead) {
    GameBoards boards;
    const PeriodWindows windows = Windows("2024-05-20");
    // The model to compare with: each device's highest score and when it was first reached.
    std::map<std::string, GameBoards::Score> best;
    // A fixed seed repeats the same steps on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::int64_t reached = 0;
    auto id = [](int device) { return "device-" + std::to_string(device); };
    auto check = [&] {
        std::vector<std::pair<GameBoards::Score, std::string>> order;
        for (const auto& [device, score] : best)
            order.push_back({score, device});
        // reached rises with each step and is never shared, so this order has no ties and each
        // device has exactly one right rank.
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
            return a.first.score != b.first.score ? a.first.score > b.first.score
                                                  : a.first.reached < b.first.reached;
        });
        for (std::size_t i = 0; i < order.size(); ++i) {
            Board standings = boards.Standings(order[i].second, windows);
            // Each score was kept in the same four windows, so all the standings of a device must
            // agree.
            for (const Board::Standing& standing : standings.standings) {
                ASSERT_EQ(standing.rank, static_cast<std::int64_t>(i + 1)) << order[i].second;
                ASSERT_EQ(standing.score, order[i].first.score);
            }
        }
        Board::Tops tops = boards.Tops(windows, 50);
        for (const auto& top : tops) {
            ASSERT_EQ(top.size(), std::min<std::size_t>(50, order.size()));
            for (std::size_t i = 0; i < top.size(); ++i) {
                ASSERT_EQ(top[i].deviceId, order[i].second);
                ASSERT_EQ(top[i].scores[TODAY], order[i].first.score);
            }
        }
    };
    // Few distinct scores, so equal scores are ordered by when they were reached.
    for (int step = 0; step < 6000; ++step) {
        int device = static_cast<int>(random() % 1500);
        // Scores stay within 0 to 39 for the first half, then go up to 3999, so devices overtake
        // one another widely.
        std::int64_t score = step < 3000 ? random() % 40 : random() % 4000;
        GameBoards::Score kept{score, ++reached};
        boards.KeepScores(id(device), windows, kept);
        auto [found, inserted] = best.try_emplace(id(device), kept);
        // Strictly greater: an equal score keeps its earlier reached, and with it its place.
        if (!inserted && score > found->second.score)
            found->second = kept;
        // Compares after steps 999, 1999 and so on up to 5999, six times in all, as each check
        // walks over every device.
        if (step % 1000 == 999)
            check();
    }
    // Rank 0 means that the device has no score in that window.
    EXPECT_EQ(boards.Standings("nobody", windows).standings[TODAY].rank, 0);
}

TEST(GameBoardsTest, ANewWindowStartsItsBoardOverAndKeepsTheOthers) {
    GameBoards boards;
    const PeriodWindows monday = Windows("2024-05-20");
    const PeriodWindows tuesday = Windows("2024-05-21");
    boards.KeepScores("a", monday, {100, 1});
    boards.KeepScores("b", monday, {100, 2});
    boards.KeepScores("a", monday, {100, 3});  // equal: keeps its earlier place
    boards.KeepScores("b", monday, {50, 4});
    boards.SetNickname("b", "Bee");
    // Had a's repeated 100 taken over reached 3, b with reached 2 would be first.
    EXPECT_EQ(boards.Standings("b", monday).standings[TODAY].rank, 2);
    EXPECT_EQ(boards.Standings("b", monday).standings[TODAY].score, 100);
    EXPECT_FALSE(boards.Improves("b", 100, monday));
    EXPECT_TRUE(boards.Improves("b", 100, tuesday));  // nothing yet on Tuesday

    // The 10 opens a new Today board where b is alone, while the week still holds its 100 from
    // Monday.
    boards.KeepScores("b", tuesday, {10, 5});
    Board b = boards.Standings("b", tuesday);
    EXPECT_EQ(b.nickname, "Bee");
    EXPECT_EQ(b.standings[TODAY].rank, 1);
    EXPECT_EQ(b.standings[TODAY].score, 10);
    EXPECT_EQ(b.standings[WEEK].rank, 2);
    EXPECT_EQ(b.standings[WEEK].score, 100);
    Board a = boards.Standings("a", tuesday);
    EXPECT_EQ(a.standings[TODAY].rank, 0);
    EXPECT_EQ(a.standings[WEEK].rank, 1);
    // Monday's board is gone: asking for it finds no scores.
    EXPECT_EQ(boards.Standings("a", monday).standings[TODAY].rank, 0);
    Board::Tops tops = boards.Tops(tuesday, 10);
    ASSERT_EQ(tops[TODAY].size(), 1u);
    EXPECT_EQ(tops[TODAY][0].nickname, "Bee");
    // An entry of one board also carries the device's scores in the other windows.
    EXPECT_EQ(tops[TODAY][0].scores[WEEK], 100);
    EXPECT_EQ(tops[WEEK].size(), 2u);
}

}  // namespace
}  // namespace server::test
