/*
 * Checks RankBoard against a simple model that is slow but easy to trust. The first test sends the
 * same random scores to the board and to a map of bests, then sorts the map now and then and
 * compares rank, score and top list. The second walks through ties and lower scores by hand, and
 * also shows that Reset empties the board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "server/RankBoard.h"

namespace server::test {
namespace {

// The board's answers against a plain count over every device, through enough devices and
// rising scores that the rank order is cut, joined and reordered many times over.
TEST(RankBoardTest, RanksAndTopMatchACountOfEveryoneAhead) {
    RankBoard board;
    board.Reset("all");
    std::map<std::string, RankBoard::Score> best;
    // A fixed seed repeats the same sequence on every run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::int64_t reached = 0;
    auto id = [](int device) { return "device-" + std::to_string(device); };
    auto check = [&] {
        std::vector<std::pair<RankBoard::Score, std::string>> order;
        for (const auto& [device, score] : best)
            order.push_back({score, device});
        // Higher scores come first, and among equals the one reached earlier. The reached values
        // are unique, so the order has no ties left.
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
            return a.first.score != b.first.score ? a.first.score > b.first.score
                                                  : a.first.reached < b.first.reached;
        });
        for (std::size_t i = 0; i < order.size(); ++i) {
            Board::Standing standing = board.Find(order[i].second);
            ASSERT_EQ(standing.rank, static_cast<std::int64_t>(i + 1)) << order[i].second;
            ASSERT_EQ(standing.score, order[i].first.score);
        }
        std::vector<std::string> top;
        board.VisitTop(50, [&](const std::string& device) { top.push_back(device); });
        ASSERT_EQ(top.size(), std::min<std::size_t>(50, order.size()));
        for (std::size_t i = 0; i < top.size(); ++i)
            ASSERT_EQ(top[i], order[i].second);
    };
    // Few distinct scores, so equal scores are ordered by when they were reached.
    for (int step = 0; step < 6000; ++step) {
        int device = static_cast<int>(random() % 1500);
        // The first half draws from 40 scores for up to 1500 devices, which forces many ties. The
        // second half draws up to 3999, so many devices then climb past the crowd.
        std::int64_t score = step < 3000 ? random() % 40 : random() % 4000;
        // The counter advances even when the score is then rejected, so no two entries share a
        // reached value.
        RankBoard::Score kept{score, ++reached};
        board.Keep(id(device), kept);
        auto [found, inserted] = best.try_emplace(id(device), kept);
        if (!inserted && score > found->second.score)
            found->second = kept;
        // Sorting the whole model is slow, so it is compared six times, after steps 999, 1999 and
        // so on to 5999.
        if (step % 1000 == 999)
            check();
    }
    EXPECT_EQ(board.Find("nobody").rank, 0);
    EXPECT_EQ(board.ScoreOf("nobody"), 0);
}

TEST(RankBoardTest, ALowerOrEqualScoreKeepsTheEarlierPlace) {
    RankBoard board;
    board.Reset("all");
    board.Keep("a", {100, 1});
    board.Keep("b", {100, 2});
    // If this equal score replaced the entry, a would carry 3 and fall behind b, which carries 2.
    board.Keep("a", {100, 3});
    board.Keep("b", {50, 4});
    EXPECT_EQ(board.Find("a").rank, 1);
    EXPECT_EQ(board.Find("b").rank, 2);
    EXPECT_EQ(board.Find("b").score, 100);
    board.Reset("next");
    EXPECT_EQ(board.Find("a").rank, 0);
}

}  // namespace
}  // namespace server::test
