// The ranking screen against the real leaderboard server, and against no server at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/Node.h"
#include "engine/ScrollList.h"
#include "screens/ChallengeItem.h"
#include "screens/Game.h"
#include "screens/GameMenu.h"
#include "screens/GameMenuChallenge.h"
#include "screens/RankForm.h"
#include "screens/RankItem.h"
#include "screens/RankTest.h"

using namespace rank_test;

namespace {

GAME::RankForm& Form(GameSession& game) {
    return *game.Game().rankForm;
}

// The faces of the list rows that show, top down.
std::vector<std::string> ShownRows(GameSession& game) {
    // Hidden rows are skipped, so a position in the result matches the row's index as long as no
    // hidden row comes before a shown one.
    std::vector<std::string> faces;
    for (const GAME::RankItem* row : Form(game).listRankItem) {
        if (row->GetNode().ActiveFlag())
            faces.push_back(Face(*row));
    }
    return faces;
}

// A session on the menu that has offered the nickname already and holds `stored` as the last
// board; its leaderboard is at `host`.
std::unique_ptr<GameSession> WithStoredBoard(const std::string& host, const GAME::RankData& stored,
                                             int pendingScore = 0) {
    // Everything here is in place before the first frame. UPDATE_NICK_NAME at 1 keeps the nickname
    // form from opening over the ranking. LAST_SCORE at 0 means that nothing is pending and the
    // board is read at once; a positive score has to be sent first.
    return OnMenu(host, [&](GameSession& game) {
        GAME::SaveData::SetTop(stored);
        game.Run("pref set UPDATE_NICK_NAME int 1\npref set LAST_SCORE int " +
                 std::to_string(pendingScore));
    });
}

// Which of the form's state nodes show.
struct Notice {
    // The tests fill this by position, as in Notice{true, true, false, false, true}, so reordering
    // the fields would silently change what they expect.
    bool noInternet, retry, edit, loading, ownRow;
    // The defaulted comparison covers all the fields, so one EXPECT_EQ checks the whole state of
    // the form.
    bool operator==(const Notice&) const = default;
};

Notice NoticeOf(GameSession& game) {
    const GAME::RankForm& form = Form(game);
    return {form.noInternetNode->ActiveFlag(), form.retryButtonNode->ActiveFlag(),
            form.editButtonNode->ActiveFlag(), form.loadingNode->ActiveFlag(),
            form.myRankItem->GetNode().ActiveFlag()};
}

}  // namespace

TEST(RankForm, TheFirstOpeningOffersTheNicknameAndReadsTheBoardOnceItIsConfirmedOrClosed) {
    for (const char* leave :
         {"UpdateNickNameForm.OnConfirmClick", "UpdateNickNameForm.OnCloseClick"}) {
        Server server;
        server.Player(1, "Rex", 5000);
        auto game = OnMenu(server.Host(), [](GameSession&) {});
        // A dump lists the requests made since the previous one, so taking it here keeps the
        // menu's fetch out of the counts below.
        game->Dump();  // the strip's own fetch
        game->Run("click GameMenu.OnChallengeClick\nframes 2");
        json d = game->Dump();
        EXPECT_EQ(d["forms"], json::array({"RankForm", "UpdateNickNameForm"})) << leave;
        EXPECT_TRUE(d["requests"].empty()) << "nothing is read before the name: " << leave;
        // Set as soon as the nickname form is offered, before the player confirms or closes it.
        EXPECT_EQ(d["prefs"]["UPDATE_NICK_NAME"], 1);

        game->Run(std::string("click ") + leave + "\nframes 2");
        d = game->Dump();
        EXPECT_EQ(d["forms"], json::array({"RankForm"})) << leave;
        EXPECT_EQ(Requests(d, "leaderboard/get_top").size(), 1u) << leave;
        EXPECT_EQ(ShownRows(*game), std::vector<std::string>{"medal 1 | Rex | 5.000"}) << leave;
        // The edit button and the player's own row show; both notices and the loading node are
        // hidden.
        EXPECT_EQ(NoticeOf(*game), (Notice{false, false, true, false, true})) << leave;

        game->Run("click RankForm.OnBackClick\nclick GameMenu.OnChallengeClick");
        EXPECT_EQ(game->Dump()["forms"], json::array({"RankForm"})) << "offered only once";
    }
}

TEST(RankForm, APendingBestScoreIsDeliveredBeforeTheBoardIsReadAndThenForgotten) {
    Server server;
    server.Player(1, "Rex", 5000);
    // The stored board is empty, so the rows seen later can't have come from it.
    auto game = WithStoredBoard(server.Host(), Board(0), 800);
    game->Dump();
    // No frames are asked for after the click, so the score request is seen before its answer is
    // handled.
    game->Run("click GameMenu.OnChallengeClick");
    json d = game->Dump();
    ASSERT_EQ(d["requests"].size(), 1u);
    EXPECT_EQ(d["requests"][0]["method"], "POST");
    EXPECT_EQ(d["requests"][0]["body"],
              "score=800&device_id=" + GAME::SaveData::GetDeviceId() + "&game_name=PLINDO");
    EXPECT_EQ(NoticeOf(*game), (Notice{false, false, false, true, false})) << "loading";

    // Two frames take in the answer to the score, the read that follows it and the answer to that
    // read.
    game->Run("frames 2");
    d = game->Dump();
    EXPECT_EQ(Requests(d, "leaderboard/get_top").size(), 1u) << "read once the score is in";
    // The pending score is removed once delivered, so the next opening has nothing to send again.
    EXPECT_FALSE(d["prefs"].contains("LAST_SCORE"));
    const std::string me = Form(*game).data->NICKNAME;
    // 800 is below Rex's 5000, which puts the player second; the own row below must agree with the
    // list.
    EXPECT_EQ(ShownRows(*game),
              (std::vector<std::string>{"medal 1 | Rex | 5.000", "medal 2 | " + me + " | 800"}));
    EXPECT_EQ(Face(*Form(*game).myRankItem), "medal 2 | " + me + " | 800");
    EXPECT_EQ(GAME::SaveData::GetTop()->TOP_TODAY.size(), 2u) << "stored for the next failure";
}

TEST(RankForm, WithoutAServerTheNoticeAndRetryShowAndTheStoredBoardOnlyWhenTheReadFailed) {
    struct Case {
        int pending;
        const char* sent;
        std::vector<std::string> rows;
        bool ownRow;
    };
    // With nothing pending, the read itself fails and the stored board steps in, own row included.
    // With 500 pending, the flow stops at the failed delivery: the board is never asked for, and
    // the stored one stays unused.
    const Case cases[] = {
        {0, "leaderboard/get_top", {"medal 1 | P1 | 100.000", "medal 2 | P2 | 99.999"}, true},
        {500, "leaderboard/update_score", {}, false},
    };
    for (const Case& c : cases) {
        auto game = WithStoredBoard(NO_SERVER, Board(2), c.pending);
        game->Dump();
        game->Run("click GameMenu.OnChallengeClick\nframes 2");
        json d = game->Dump();
        // Exactly one request means that a failed delivery is not followed by a read.
        ASSERT_EQ(d["requests"].size(), 1u) << c.pending;
        EXPECT_NE(d["requests"][0]["url"].get<std::string>().find(c.sent), std::string::npos);
        EXPECT_EQ(NoticeOf(*game), (Notice{true, true, false, false, c.ownRow})) << c.pending;
        EXPECT_EQ(ShownRows(*game), c.rows) << c.pending;
        // This is the game's own loading state, apart from the form's loading node checked through
        // NoticeOf.
        EXPECT_FALSE(game->Game().IsShowLoadingNode());
        EXPECT_EQ(d["prefs"]["LAST_SCORE"], c.pending) << "kept for the next try";

        game->Run("click RankForm.OnRefreshClick\nframes 2");
        d = game->Dump();
        ASSERT_EQ(d["requests"].size(), 1u) << "retry tries the same way again: " << c.pending;
        EXPECT_NE(d["requests"][0]["url"].get<std::string>().find(c.sent), std::string::npos);
        EXPECT_EQ(ShownRows(*game), c.rows) << c.pending;
    }
}

TEST(RankForm, EachTabShowsItsOwnPeriodWithItsFaceSelected) {
    // The periods carry different ranks, scores and players, so a tab that read a neighbouring
    // period's field would show a visibly wrong row.
    GAME::RankData board;
    board.NICKNAME = "Me";
    board.USER_RANK_TODAY = 5;
    board.USER_SCORE_TODAY = 10;
    board.USER_RANK_WEEK = 2;
    board.USER_SCORE_WEEK = 600;
    board.USER_RANK_MONTH = 1;  // not shown by any tab
    board.USER_SCORE_MONTH = 7;
    // Above 999, so the own row shows "?" for its place while the score still reads 30.000.
    board.USER_RANK_ALL_TIME = 1500;
    board.USER_SCORE_ALL_TIME = 30000;
    // The four score texts after the name are today, week, month and all time. Ann reads 300 on
    // the day tab and 40.000 on the all-time tab.
    board.TOP_TODAY = {{"Ann", "300", "900", "1", "40000", "0", 1}};
    board.TOP_WEEK = {{"Bob", "1", "700", "1", "1", "0", 1},
                      {"Me", "10", "600", "7", "30000", "0", 2}};
    board.TOP_MONTH = {{"Mo", "1", "1", "7", "1", "0", 1}};
    board.TOP_ALL_TIME = {{"Ann", "300", "900", "1", "40000", "0", 1},
                          {"Bob", "1", "700", "1", "35000", "0", 2},
                          {"Cy", "1", "1", "1", "31000", "0", 3},
                          {"Di", "1", "1", "1", "30500", "0", 4}};
    struct Case {
        const char* handler;
        bool day, week, allTime;
        std::string own;
        std::vector<std::string> rows;
    };
    // The day tab is selected when the form opens, so it is clicked last, to be a real change.
    // Coming from four all-time rows, it must also hide the three that it doesn't need.
    const Case cases[] = {
        {"RankForm.OnWeekClick",
         false,
         true,
         false,
         "medal 2 | Me | 600",
         {"medal 1 | Bob | 700", "medal 2 | Me | 600"}},
        {"RankForm.OnAllTimeClick",
         false,
         false,
         true,
         "? | Me | 30.000",
         {"medal 1 | Ann | 40.000", "medal 2 | Bob | 35.000", "medal 3 | Cy | 31.000",
          "4 | Di | 30.500"}},
        {"RankForm.OnDayClick", true, false, false, "5 | Me | 10", {"medal 1 | Ann | 300"}},
    };
    // With no server the read fails and the form falls back on this stored board, so the rows are
    // known exactly.
    auto game = WithStoredBoard(NO_SERVER, board);
    game->Run("click GameMenu.OnChallengeClick\nframes 2");
    EXPECT_EQ(Face(*Form(*game).myRankItem), "5 | Me | 10") << "today first";
    for (const Case& c : cases) {
        game->Run(std::string("click ") + c.handler);
        const GAME::RankForm& form = Form(*game);
        // A tab has an on face and an off face, of which exactly one may show. Negating the off
        // flag makes both entries of a pair equal, hence the doubled values in the expected
        // vector.
        const bool faces[] = {
            form.buttonDayOn->ActiveFlag(),     !form.buttonDayOff->ActiveFlag(),
            form.buttonWeekOn->ActiveFlag(),    !form.buttonWeekOff->ActiveFlag(),
            form.buttonAllTimeOn->ActiveFlag(), !form.buttonAllTimeOff->ActiveFlag()};
        EXPECT_EQ(std::vector<bool>(std::begin(faces), std::end(faces)),
                  (std::vector<bool>{c.day, c.day, c.week, c.week, c.allTime, c.allTime}))
            << c.handler;
        EXPECT_EQ(Face(*form.myRankItem), c.own) << c.handler;
        EXPECT_EQ(ShownRows(*game), c.rows) << c.handler;
        EXPECT_TRUE(Has(game->Dump()["sounds"], "PlayButton")) << c.handler;
    }
}

TEST(RankForm, ItsTwentyRowsShowTheTopOfALongerListAndScrollOnlyOverTheRowsShown) {
    struct Case {
        int listed, shown;
        const char* last;
        bool scrolls;
    };
    // Board gives the player at place n the score 100001 - n, so the twentieth row reads 99.981
    // and the seventh 99.994.
    for (const Case c : {Case{50, 20, "20 | P20 | 99.981", true},
                         Case{7, 7, "7 | P7 | 99.994", false}, Case{0, 0, nullptr, false}}) {
        auto game = WithStoredBoard(NO_SERVER, Board(c.listed));
        game->Run("click GameMenu.OnChallengeClick\nframes 2");
        GAME::RankForm& form = Form(*game);
        // The rows exist whatever the length of the board; those not needed are hidden rather than
        // removed.
        ASSERT_EQ(form.listRankItem.size(), 20u);
        const std::vector<std::string> rows = ShownRows(*game);
        ASSERT_EQ(int(rows.size()), c.shown) << c.listed;
        // With an empty board there is no last row, and back() on an empty vector is undefined.
        if (c.last) {
            EXPECT_EQ(rows.back(), c.last);
        }
        // The player's own row doesn't depend on the list and shows even over an empty board.
        EXPECT_TRUE(form.myRankItem->GetNode().ActiveFlag()) << c.listed;
        // A distance this large would move the list if it could move at all. With 7 rows or none
        // the offset stays at 0, so the hidden rows add nothing to scroll over.
        form.rankScrollView->ScrollBy(10000);
        EXPECT_EQ(form.rankScrollView->ScrollOffset() > 0, c.scrolls) << c.listed;
    }
}

TEST(RankForm, AScoreTextThatIsNoNumberStopsTheFillAndTheRowsBelowKeepWhatTheyShowed) {
    // Today's board fills four rows first, which gives the rows something to keep when the week's
    // fill breaks off.
    GAME::RankData board = Board(4);
    board.TOP_WEEK = {Entry(1, "W1", "90"), Entry(2, "W2", "80"), Entry(3, "W3", "7x"),
                      Entry(4, "W4", "60")};
    auto game = WithStoredBoard(NO_SERVER, board);
    game->Run("click GameMenu.OnChallengeClick\nframes 2\nclick RankForm.OnWeekClick");
    // "7x" stops the fill at the third row before its name is written, so that row still shows P3
    // with 99.998. W4 has a valid score but is never reached.
    EXPECT_EQ(ShownRows(*game),
              (std::vector<std::string>{"medal 1 | W1 | 90", "medal 2 | W2 | 80",
                                        "medal 3 | P3 | 99.998", "4 | P4 | 99.997"}));
}

TEST(RankRow, PlacesShowAsMedalsForTheFirstThreeAsNumbersBelowAThousandElseAsAQuestionMark) {
    // The cases sit on both sides of the limits: 3 and 4 for the medals, 999 and 1000 for the
    // number. 0 is no medal and shows as a plain number.
    const struct {
        int rank;
        const char* place;
    } cases[] = {{1, "medal 1"}, {2, "medal 2"}, {3, "medal 3"}, {4, "4"},
                 {999, "999"},   {1000, "?"},    {123456, "?"},  {0, "0"}};
    GAME::RankData board;
    for (const auto& c : cases)
        board.TOP_TODAY.push_back(Entry(c.rank, "N", "1"));
    // The periods are made alike so that the form and the menu's strip can be compared with the
    // same expected text.
    board.TOP_WEEK = board.TOP_ALL_TIME = board.TOP_TODAY;
    auto game = WithStoredBoard(NO_SERVER, board);
    game->Run("click GameMenu.OnChallengeClick\nframes 2");
    const auto& strip = game->Game().gameMenu->gameMenuChallenge->challengeItems;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string expected = std::string(cases[i].place) + " | N | 1";
        // The place comes from the entry's own rank and not from its position: the last entry,
        // with rank 0, shows "0" in the eighth row.
        EXPECT_EQ(Face(*Form(*game).listRankItem[i]), expected);
        // The strip may have fewer rows than there are cases, so the comparison ends with it.
        if (i < strip.size()) {
            EXPECT_EQ(Face(*strip[i]), expected) << "the menu's rows alike";
        }
    }
}

TEST(RankItem, AChallengeClosesTheRankingAndTheGameOverFormBelowAndPreparesTheNewTarget) {
    for (const bool fromGameOver : {true, false}) {
        Server server;
        server.Player(1, "Rex", 5000);
        server.Player(2, "Zed", 3000);
        // The stored board is empty, so Zed and his score can reach the list just through the
        // server.
        auto game = WithStoredBoard(server.Host(), Board(0));
        if (fromGameOver) {
            game->Run("click GameMenu.OnPlayClick\nframes 40");
            // Ends the running game directly, so the test needn't play until it is lost.
            game->Manager().GameOver();
            game->Run("wait 2\nclick GameOverForm.OnRankClick\nframes 4");
            EXPECT_EQ(game->Dump()["forms"], json::array({"GameOverForm", "RankForm"}));
        } else {
            game->Run("click GameMenu.OnChallengeClick\nframes 4");
            EXPECT_EQ(game->Dump()["screen"], "menu");
        }
        // The index counts from 0, so 1 picks the second item: Zed, who has rank 2 with 3000
        // points.
        game->Run("click RankItem.OnChallengeClick 1");
        const json d = game->Dump();
        EXPECT_TRUE(d["forms"].empty()) << fromGameOver;
        EXPECT_EQ(d["screen"], "game");
        EXPECT_EQ(d["mode"], "CHALLENGE");
        EXPECT_EQ(d["challenge"], (json{{"rank", 2}, {"name", "Zed"}, {"score", 3000}}));
        EXPECT_EQ(d["phase"], "PREPARING");
        // Counted rather than looked up, because a second start triggered by the same click would
        // also leave the game preparing.
        EXPECT_EQ(std::count(d["sounds"].begin(), d["sounds"].end(), "PlayStartGame"), 1)
            << "one new game, whichever screen showed: " << fromGameOver;
    }
}
