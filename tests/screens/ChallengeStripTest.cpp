// The menu's strip of today's best players: where its board comes from, what its rows show, and
// the challenge a tap starts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "screens/ChallengeItem.h"
#include "screens/Game.h"
#include "screens/GameMenu.h"
#include "screens/GameMenuChallenge.h"
#include "screens/RankTest.h"

using namespace rank_test;

namespace {

// What Face gives for a row without an entry; the three parts are the medal or rank, the name and
// the score.
constexpr const char* PLACEHOLDER = "? | ??? | ???";

// Gives the rows as text in strip order, so a whole strip can be compared at once. The menu and
// its challenge strip must exist.
std::vector<std::string> StripRows(GameSession& game) {
    std::vector<std::string> faces;
    for (const GAME::ChallengeItem* row : game.Game().gameMenu->gameMenuChallenge->challengeItems)
        faces.push_back(Face(*row));
    return faces;
}

// The wall clock cut to whole seconds, the form in which the time of the last fetch is stored, so
// that the two can be compared for equality.
int Now(GameSession& game) {
    return int(std::floor(game.Runtime().GetClock().LocalWallSeconds()));
}

// Fills today's list only, with one player at rank 1; the week and all-time lists stay empty.
GAME::RankData OneEntry(const std::string& name, const std::string& today) {
    GAME::RankData board;
    board.TOP_TODAY = {Entry(1, name, today)};
    return board;
}

}  // namespace

TEST(ChallengeStrip, TheStoredBoardServesForHalfAnHourAfterTheLastFetchThenTheServerIsAsked) {
    struct Case {
        int age;
        std::size_t requests;
        const char* first;
    };
    // Half an hour is 1800 seconds and the limit belongs to the fetch: at age 1799 the stored
    // board serves, at 1800 a request goes out. Old and Rex tell which of the two the row shows.
    for (const Case c :
         {Case{1799, 0, "medal 1 | Old | 10"}, Case{1800, 1, "medal 1 | Rex | 5.000"}}) {
        Server server;
        server.Player(1, "Rex", 5000);
        int now = 0;
        // The callback prepares the stored data before the menu reads it, and keeps the time so
        // that the stamp can be checked later.
        auto game = OnMenu(server.Host(), [&](GameSession& g) {
            now = Now(g);
            GAME::SaveData::SetTop(OneEntry("Old", "10"));
            GAME::SaveData::SetTimeGetTopChallenge(now - c.age);
        });
        json d = game->Dump();
        // Counted before further frames run: the request leaves as the menu opens, and its answer
        // is shown after the two frames below.
        ASSERT_EQ(Requests(d, "leaderboard/get_top").size(), c.requests) << c.age;
        game->Run("frames 2");
        d = game->Dump();
        EXPECT_EQ(StripRows(*game)[0], c.first) << c.age;
        // A fetch that succeeds moves the stamp to now; when the stored board serves, the old
        // stamp must stay, or the half hour would start afresh at each showing.
        EXPECT_EQ(d["prefs"]["TIME_GET_TOP_CHALLENGE"], c.requests ? now : now - c.age) << c.age;
        EXPECT_EQ(GAME::SaveData::GetTop()->TOP_TODAY[0].NICKNAME, c.requests ? "Rex" : "Old");
    }
}

TEST(ChallengeStrip, WithoutAServerTheStoredBoardOfAnyAgeShowsElseThePlaceholders) {
    for (const bool stored : {true, false}) {
        // No fetch time is stored in either case, so a request is due even when a board is there.
        auto game = OnMenu(NO_SERVER, [&](GameSession&) {
            if (stored)
                GAME::SaveData::SetTop(OneEntry("Old", "10"));
        });
        game->Run("frames 2");
        EXPECT_EQ(Requests(game->Dump(), "leaderboard/get_top").size(), 1u) << stored;
        EXPECT_EQ(StripRows(*game),
                  (std::vector<std::string>{stored ? "medal 1 | Old | 10" : PLACEHOLDER,
                                            PLACEHOLDER, PLACEHOLDER}))
            << stored;
        EXPECT_FALSE(game->Dump()["prefs"].contains("TIME_GET_TOP_CHALLENGE"))
            << "a failed fetch is no fetch";
    }
}

TEST(ChallengeStrip, ReloadsEachTimeTheMenuShowsByTheSameHalfHourRule) {
    Server server;
    server.Player(1, "Rex", 5000);
    auto game = OnMenu(server.Host(), [](GameSession&) {});
    game->Run("frames 2");
    EXPECT_EQ(StripRows(*game)[1], PLACEHOLDER);
    game->Dump();
    // Zed joins after the first fetch, so the row can show him only once the server has been asked
    // again.
    server.Player(2, "Zed", 3000);
    const std::string roundTrip = "click GameMenu.OnPlayClick\nframes 2\n";
    // Counted from the first fetch this reaches 1799 whole seconds, as the few frames add only a
    // fraction. One second more, further down, makes it 1800 and the board is due.
    game->Run("clock +1799\n" + roundTrip);
    game->Game().ShowMenu();
    game->Run("frames 2");
    EXPECT_TRUE(Requests(game->Dump(), "leaderboard/get_top").empty());
    EXPECT_EQ(StripRows(*game)[1], PLACEHOLDER) << "the stored board, refreshed";

    game->Run(roundTrip + "clock +1");
    game->Game().ShowMenu();
    game->Run("frames 2");
    EXPECT_EQ(Requests(game->Dump(), "leaderboard/get_top").size(), 1u);
    EXPECT_EQ(StripRows(*game)[1], "medal 2 | Zed | 3.000");
}

TEST(ChallengeStrip, OnlyTodaysListFillsTheRowsAndRowsPastItsEndKeepThePlaceholders) {
    GAME::RankData board;
    board.TOP_TODAY = {Entry(1, "Ann", "12345"), Entry(2, "Bob", "abc")};
    // These lists have three entries against two for today, so a row filled from the wrong list
    // would show in the third place.
    board.TOP_WEEK =
        board.TOP_ALL_TIME = {Entry(1, "W1", "1"), Entry(2, "W2", "1"), Entry(3, "W3", "1")};
    auto game = OnMenu(NO_SERVER, [&](GameSession&) { GAME::SaveData::SetTop(board); });
    game->Run("frames 2");
    EXPECT_EQ(StripRows(*game), (std::vector<std::string>{"medal 1 | Ann | 12.345",
                                                          "medal 2 | Bob | 0", PLACEHOLDER}));
}

TEST(ChallengeItem, ATapChallengesTheRowsPlayerOnTheirScoreOfToday) {
    GAME::RankData board;
    // Ranks 4 and 5 differ from the row numbers, which shows that the challenge takes its rank
    // from the entry.
    board.TOP_TODAY = {Entry(4, "Ann", "12345"), Entry(5, "Bob", "12a")};
    struct Case {
        int row;
        json challenge;
        int errors;
    };
    const Case cases[] = {
        {0, json{{"rank", 4}, {"name", "Ann"}, {"score", 12345}}, 0},
        {1, nullptr, 1},  // not a number: nothing but the log line
        {2, nullptr, 0},  // a placeholder row
    };
    // Each case needs its own session, because a tap that succeeds leaves the menu.
    for (const Case& c : cases) {
        auto game = OnMenu(NO_SERVER, [&](GameSession&) { GAME::SaveData::SetTop(board); });
        LogLines log(game->Runtime());
        game->Run("frames 2");
        game->Dump();
        game->Run("click ChallengeItem.OnClick " + std::to_string(c.row));
        const json d = game->Dump();
        EXPECT_EQ(d["challenge"], c.challenge) << c.row;
        EXPECT_EQ(d["screen"], c.challenge.is_null() ? "menu" : "game") << c.row;
        if (!c.challenge.is_null()) {
            EXPECT_EQ(d["mode"], "CHALLENGE");
        }
        EXPECT_EQ(log.Count("The string is not a valid number."), c.errors) << c.row;
        // The click is heard on all three rows, even where the tap starts nothing.
        EXPECT_TRUE(Has(d["sounds"], "PlayButton")) << c.row;
    }
}
