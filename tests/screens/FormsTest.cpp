/*
 * Opens the forms laid over the game and checks what their buttons, the back action and the
 * passing of time do to the phase, the stored values, the logged events and the requests sent.
 * ReadyGame supplies a session with emptied journals; a test then shows a form directly or plays
 * up to it, acts, and reads a dump. Game time moves only with frames, while leaderboard calls fail
 * in real time, so tests that wait for a failure also sleep between frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "persistence/Constant.h"
#include "persistence/SaveData.h"
#include "platform/Utils.h"
#include "screens/Game.h"
#include "screens/GameOverForm.h"
#include "screens/ReviveForm.h"
#include "screens/ScreenTest.h"
#include "screens/Toast.h"

using namespace screens_test;

namespace {

// A game waiting for its first shot (its leaderboard, as in every session, where nothing listens).
struct ReadyGame {
    GameSession game;
    explicit ReadyGame(GameSession::Options options = {}, bool ads = true) : game(options) {
        // Ads are switched off before the first frame, so none can have been loaded by the time a
        // test acts.
        if (!ads)
            game.Runtime().GetSettings().Set("ADS", "off");
        // The 40 frames take a started game through PREPARING to READY; a session that opens on
        // the menu has nothing to wait for.
        if (options.startGame)
            game.Frames(40);
        game.Dump();  // empties the journals
    }
    GAME::Game& Scene() { return game.Game(); }
    // This takes a full dump and so empties the journals too: events, sounds or requests needed
    // later must be read before it is called.
    json Forms() { return game.Dump()["forms"]; }
};

std::vector<std::string> Milestones(const json& dump) {
    std::vector<std::string> names;
    for (const std::string& name : EventNames(dump)) {
        // Searching backwards from position 0 can match only at the start, so this keeps names
        // that begin with "event_" and drops button clicks and the like.
        if (name.rfind("event_", 0) == 0)
            names.push_back(name);
    }
    return names;
}

// Gives the first request with this method whose address contains the path, or null. The pointer
// leads into the dump, so the dump must be a named value that outlives it.
const json* FindRequest(const json& dump, const std::string& method, const std::string& path) {
    for (const json& request : dump["requests"]) {
        const std::string url = request["url"];
        if (request["method"] == method && url.find(path) != std::string::npos)
            return &request;
    }
    return nullptr;
}

// Frames with a little real time between them, until the leaderboard call has failed.
void UntilLoadingEnds(ReadyGame& g) {
    // At most 400 rounds of 5 ms, about two seconds of real time. If the loading node is still up
    // after that the loop just ends, and the caller's next check fails.
    for (int i = 0; i < 400 && g.Scene().IsShowLoadingNode(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        g.game.Frames(1);
    }
}

}  // namespace

TEST(ReviveForm, CountsDownInWholeSecondsAndEndsTheGameInTheFrameItRunsOut) {
    ReadyGame g;
    GAME::ReviveForm& form = *g.Scene().reviveForm;
    auto label = [&] { return form.reviveTimeLabel->GetText(); };
    g.Scene().ShowReviveForm();
    EXPECT_EQ(label(), "10");
    EXPECT_FLOAT_EQ(form.reviveProgressBar->FillAmount(), 1);
    // The label rounds the time left upwards: after 59 frames about 9.02 s remain and it still
    // reads 10, after 60 exactly 9 remain.
    g.game.Frames(59);
    EXPECT_EQ(label(), "10");
    g.game.Frames(1);
    EXPECT_EQ(label(), "9") << "9.0 s left shows 9";
    // That makes 300 frames or 5 of the 10 seconds, so the bar stands at one half.
    g.game.Frames(240);
    EXPECT_NEAR(form.reviveProgressBar->FillAmount(), 0.5f, 1e-4f);
    // Frame 599 leaves 1/60 s, which still rounds up to 1 and keeps the form open; frame 600
    // brings 0 and ends the game.
    g.game.Frames(299);
    EXPECT_EQ(label(), "1");
    EXPECT_EQ(g.Forms(), json::array({"ReviveForm"}));
    EXPECT_EQ(g.game.Dump()["phase"], "READY");
    g.game.Frames(1);
    EXPECT_EQ(label(), "0");
    const json d = g.game.Dump();
    EXPECT_TRUE(d["forms"].empty());
    EXPECT_EQ(d["phase"], "GAME_OVER");
}

TEST(ReviveForm, WithNoRewardedAdReadyReviveEndsTheGameAtOnceAndStampsTheTry) {
    ReadyGame g({}, false);
    g.Scene().ShowReviveForm();
    g.game.Run("click ReviveForm.OnReviveClick");
    const json d = g.game.Dump();
    EXPECT_EQ(d["phase"], "GAME_OVER");
    EXPECT_TRUE(d["forms"].empty());
    // The whole list is compared, so the order counts as well: the click, the attempt to show the
    // ad, then its failure.
    EXPECT_EQ(EventNames(d), (std::vector<std::string>{"reward_ad_button_click",
                                                       "event_show_reward", "ad_reward_failure"}));
    // No frame has run since the click, so the clock still reads the second that was stamped.
    EXPECT_EQ(d["prefs"]["TIME_REVIVE"], TROX::Utils::GetCurrentTimeStamp());
}

TEST(ReviveForm, CloseAndBackDeclineButBackWaitsWhileTheLoadingNodeShows) {
    for (const char* decline : {"click ReviveForm.OnCloseClick", "back"}) {
        ReadyGame g;
        g.Scene().ShowReviveForm();
        g.Scene().ShowLoadingNode();
        // While the loading node shows, back must leave the game in READY; once it is hidden, both
        // ways of declining end the game.
        g.game.Run("back");
        EXPECT_EQ(g.game.Dump()["phase"], "READY") << decline;
        g.Scene().HideLoadingNode();
        g.game.Run(decline);
        const json d = g.game.Dump();
        EXPECT_EQ(d["phase"], "GAME_OVER") << decline;
        EXPECT_TRUE(d["forms"].empty()) << decline;
    }
}

TEST(PauseForm, HomeGivesUpTheSavedGameAndRestartKeepsItUntilTheNextSave) {
    ReadyGame g;
    g.game.Manager().StartGame();
    g.game.Run("click GameInfo.onPauseClick\nclick PauseForm.OnResetClick");
    json d = g.game.Dump();
    EXPECT_EQ(d["phase"], "PREPARING");
    EXPECT_TRUE(d["forms"].empty());
    EXPECT_TRUE(d["prefs"].contains("GAME_DATA")) << "the abandoned game stays until overwritten";
    EXPECT_TRUE(Has(EventNames(d), "reset_button_click"));

    // The restarted game needs its 40 frames again before it can be paused and resumed.
    g.game.Run("frames 40\nclick GameInfo.onPauseClick\nclick PauseForm.OnResumeClick");
    d = g.game.Dump();
    EXPECT_EQ(d["phase"], "PLAY");
    EXPECT_TRUE(Has(EventNames(d), "resume_button_click"));

    g.game.Run("click GameInfo.onPauseClick\nclick PauseForm.OnHomeClick");
    d = g.game.Dump();
    // Going home removes the saved game, unlike the restart above, which left it in place.
    EXPECT_FALSE(d["prefs"].contains("GAME_DATA"));
    EXPECT_EQ(d["screen"], "menu");
    EXPECT_EQ(d["phase"], "STOP");
    EXPECT_TRUE(Has(EventNames(d), "show_menu_button_click"));
}

TEST(GameOverForm, ReplayKeepsTheChallengeAndItsTarget) {
    ReadyGame g;
    GAME::GameManager& manager = g.game.Manager();
    // The three values are rank, name and target score. They are set before InitData, which starts
    // the new game in the mode chosen here.
    manager.SetGameTypeChallenge({2, "Rex", 3000});
    manager.InitData();
    g.game.Frames(40);
    manager.StartGame();
    manager.GameOver();
    // The form is not there at once; a second and a half, or 90 frames, after the game over it is
    // open.
    g.game.Frames(90);
    EXPECT_EQ(g.Forms(), json::array({"GameOverForm"}));
    g.game.Run("click GameOverForm.OnPlayClick");
    const json d = g.game.Dump();
    EXPECT_EQ(d["phase"], "PREPARING");
    EXPECT_EQ(d["mode"], "CHALLENGE");
    EXPECT_EQ(d["challenge"], (json{{"rank", 2}, {"name", "Rex"}, {"score", 3000}}));
    EXPECT_TRUE(d["forms"].empty());
    EXPECT_TRUE(Has(EventNames(d), "replay_button_click"));
}

TEST(GameOverForm, BackReplaysQuietlyAndHomeGoesToTheMenu) {
    ReadyGame g;
    g.Scene().ShowGameOverForm();
    g.game.Dump();
    g.game.Run("back");
    json d = g.game.Dump();
    EXPECT_EQ(d["phase"], "PREPARING");
    EXPECT_TRUE(d["forms"].empty());
    // Back leads to the same new game as the play button, but logs no click and plays no sound.
    EXPECT_FALSE(Has(EventNames(d), "replay_button_click"));
    EXPECT_FALSE(Has(d["sounds"], "PlayButton"));

    g.Scene().ShowGameOverForm();
    g.game.Run("click GameOverForm.OnHomeClick");
    d = g.game.Dump();
    EXPECT_EQ(d["screen"], "menu");
    EXPECT_EQ(d["phase"], "STOP");
}

TEST(GameOverForm, TheNewRecordBadgeComesOneAndAHalfSecondsAfterTheFormForAScoreAtTheBest) {
    struct Case {
        int best;
        bool badge;
    };
    // The game ends with a score of 0. Against a best of 0 that equals the record and earns the
    // badge; against 500 it does not.
    for (const Case c : {Case{0, true}, Case{500, false}}) {
        ReadyGame g;
        g.game.Runtime().Prefs().SetInt("HIGH_SCORE", c.best);
        g.game.Manager().StartGame();
        g.game.Manager().GameOver();  // with a score of 0
        g.game.Frames(90);
        GAME::GameOverForm& form = *g.Scene().gameOverForm;
        ASSERT_TRUE(form.GetNode().ActiveInTree());
        EXPECT_FALSE(form.newNode->ActiveFlag());
        // The first 90 frames brought the form. The badge has its own 90: after 89 it is still
        // hidden in both cases, and the next frame decides.
        g.game.Frames(89);
        EXPECT_FALSE(form.newNode->ActiveFlag()) << c.best;
        g.game.Frames(1);
        EXPECT_EQ(form.newNode->ActiveFlag(), c.badge) << c.best;
    }
}

TEST(GameOverForm, MatchMilestonesAreLoggedOnceAtThreeFiveAndTen) {
    struct Case {
        int before;
        const char* event;  // nullptr: none
    };
    // The count is raised first and then compared: 2 becomes 3 and logs, 3 becomes 4 and does not.
    // The name for the tenth match is compared exactly as it is logged.
    for (const Case c :
         {Case{2, "event_challenge_3"}, Case{3, nullptr}, Case{4, "event_challenge_5"},
          Case{9, "event_event_challenge_10challenge_5"}, Case{10, nullptr}}) {
        ReadyGame g;
        g.game.Runtime().Prefs().SetInt("COUNT_MATCH", c.before);
        g.Scene().ShowGameOverForm();
        const json d = g.game.Dump();
        EXPECT_EQ(d["prefs"]["COUNT_MATCH"], c.before + 1);
        EXPECT_EQ(Milestones(d),
                  c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{})
            << c.before;
    }
}

TEST(GameOverForm, UploadsTheBestUnconfirmedScoreAndKeepsItWhenTheServerCannotBeReached) {
    struct Case {
        int pending, score, sent;
    };
    // The larger of the stored and the new score is sent: 5000 wins over 3000, 3000 over 0, and
    // two equal scores of 800 give 800.
    for (const Case c : {Case{5000, 3000, 5000}, Case{0, 3000, 3000}, Case{800, 800, 800}}) {
        ReadyGame g;
        g.game.Runtime().Prefs().SetInt("LAST_SCORE", c.pending);
        // The score is written straight into the game info, so no match has to be played to reach
        // it.
        g.game.Manager().gameInfo->score = c.score;
        g.Scene().ShowGameOverForm();
        const json d = g.game.Dump();
        const json* upload = FindRequest(d, "POST", "leaderboard/update_score");
        ASSERT_NE(upload, nullptr) << c.pending;
        EXPECT_EQ((*upload)["body"], "score=" + std::to_string(c.sent) + "&device_id=" +
                                         GAME::SaveData::GetDeviceId() + "&game_name=PLINDO");
        // Half a second of real time lets the call fail before the stored score is read again.
        for (int i = 0; i < 100; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            g.game.Frames(1);
        }
        // A new score of 3000 is stored although nothing was pending before, so a failed upload
        // loses neither an old score nor a new one.
        EXPECT_EQ(g.game.Runtime().Prefs().GetInt("LAST_SCORE"), c.sent) << "kept for the next try";
    }
}

TEST(GameOverForm, ShareCopiesTheScoreAndTheStorePageAndSaysSo) {
    // With an empty address the shared text simply ends after the colon; the rest stays the same.
    for (const std::string& url :
         {std::string(GAME::Constant::GOOGLE_PLAY_URL_DEFAULT), std::string()}) {
        ReadyGame g;
        g.game.Runtime().GetSettings().Set("GOOGLE_PLAY_URL", url);
        g.game.Manager().gameInfo->score = 12345;
        g.Scene().ShowGameOverForm();
        g.game.Dump();
        g.game.Run("click GameOverForm.OnShareClick");
        EXPECT_TRUE(Platform(g.game).clipboard.empty()) << "handed over in the next frame";
        g.game.Frames(1);
        EXPECT_EQ(Platform(g.game).clipboard,
                  "I think you will like Plindo\n"
                  "I got 12.345 scores in Plindo Game. Download For Free:" +
                      url);
        const json d = g.game.Dump();
        EXPECT_TRUE(Has(d["forms"], "Toast"));
        EXPECT_EQ(g.Scene().toast->toastText->GetText(), "Copied to clipboard");
        EXPECT_EQ(EventNames(d), (std::vector<std::string>{"share_button_click", "event_share"}));
    }
}

TEST(NicknameForm, OpensInsteadOfTheBoardAtTheRankingsFirstOpening) {
    GameSession::Options options = InMenu();
    ReadyGame g(options);
    g.game.Run("frames 1");
    g.game.Dump();  // the menu's challenge strip reads the board as the menu opens
    g.game.Run("click GameMenu.OnChallengeClick");
    json d = g.game.Dump();
    // Forms are listed in stacking order: the ranking is open as well, with the nickname form
    // above it.
    EXPECT_EQ(d["forms"], json::array({"RankForm", "UpdateNickNameForm"}));
    // The mark is stored as soon as the form opens, before any name is confirmed, so it records
    // the opening and not a chosen name.
    EXPECT_EQ(d["prefs"]["UPDATE_NICK_NAME"], 1);
    EXPECT_TRUE(d["requests"].empty()) << "the board waits for the name";

    g.game.Run("click UpdateNickNameForm.OnConfirmClick");
    d = g.game.Dump();
    EXPECT_EQ(d["forms"], json::array({"RankForm"}));
    EXPECT_EQ(FindRequest(d, "POST", "update_nickname"), nullptr) << "an empty name is not sent";
    EXPECT_NE(FindRequest(d, "GET", "leaderboard/get_top"), nullptr) << "the ranking reloads";
}

TEST(NicknameForm, SendsTheNameAsTypedAndStaysOpenWhenTheServerCannotBeReached) {
    // Two spaces count as a name and go out as "%20%20"; nothing is trimmed, and only an empty
    // field is left unsent.
    for (const char* name : {"Rex", "  "}) {
        ReadyGame g;
        g.Scene().ShowUpdateNickNameForm();
        g.game.Run(std::string("type ") + name + "\nclick UpdateNickNameForm.OnConfirmClick");
        json d = g.game.Dump();
        // The loading node is listed among the forms for as long as the call is under way.
        EXPECT_EQ(d["forms"], json::array({"UpdateNickNameForm", "loadingNode"})) << name;
        const json* update = FindRequest(d, "POST", "leaderboard/update_nickname");
        ASSERT_NE(update, nullptr) << name;
        const std::string encoded = std::string(name) == "Rex" ? "Rex" : "%20%20";
        EXPECT_EQ((*update)["body"], "new_nickname=" + encoded + "&device_id=" +
                                         GAME::SaveData::GetDeviceId() + "&game_name=PLINDO");
        EXPECT_TRUE(Has(EventNames(d), "event_update_nickname")) << "logged as it is sent";

        g.game.Run("back");
        EXPECT_TRUE(Has(g.Forms(), "UpdateNickNameForm")) << "back waits for the answer";
        // Once the call has failed the loading node goes but the form stays, so the player can try
        // again; from then on back closes it.
        UntilLoadingEnds(g);
        EXPECT_EQ(g.Forms(), json::array({"UpdateNickNameForm"})) << name;
        g.game.Run("back");
        EXPECT_TRUE(g.Forms().empty()) << name;
    }
}

TEST(GiftForm, BothChoicesAskForTheirAdAndClose) {
    struct Case {
        const char* click;
        std::vector<std::string> events;
    };
    // Claim asks for a rewarded ad, the free gift for an interstitial, and close for none, so its
    // list must be empty.
    for (const Case& c :
         {Case{"GiftForm.onClaimClick", {"gift_reward_button_click", "event_show_reward"}},
          Case{"GiftForm.onFreeGiftClick", {"gift_free_button_click", "event_show_interstitial"}},
          Case{"GiftForm.onCloseClick", {}}}) {
        ReadyGame g;
        g.Scene().ShowGiftForm();
        g.game.Run(std::string("click ") + c.click);
        // No frame runs between the click and the dump, so the form must close, and the events be
        // logged, within the click itself.
        const json d = g.game.Dump();
        EXPECT_TRUE(d["forms"].empty()) << c.click;
        EXPECT_EQ(EventNames(d), c.events);
        EXPECT_TRUE(Has(d["sounds"], "PlayButton")) << c.click;
    }
}
