/*
 * Drives a game session frame by frame and checks what the player sees and hears of scoring:
 * rolling counters, combo messages, the pause button, the challenge panel and score pop-ups. Most
 * tests call the score, combo or pop-up methods directly, run frames of 1/60 s, and then read a
 * label or the JSON state from Dump; the last one goes through a real shot instead. Dump reports
 * the sounds played since the previous Dump, so a bare Dump call whose result is dropped clears
 * earlier sounds before a step that counts them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameBall.h"
#include "core/GameDecoration.h"
#include "core/GameEffect.h"
#include "core/GameEffectExplose.h"
#include "core/GameEffectFall.h"
#include "core/GameEffectScore.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/GameNodePool.h"
#include "core/IncreaseNumber.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "platform/Utils.h"
#include "support/GameSession.h"
#include "support/TempDir.h"

using nlohmann::json;
using testing_support::GameSession;

namespace {

// Gives 0 for an empty list, so a test can assert that a sound or decoration is absent as easily
// as that it occurs once.
int Count(const json& list, std::string_view name) {
    return int(std::count(list.begin(), list.end(), std::string(name)));
}

// A new game at rest in READY, its score at 0.
struct ReadyGame {
    GameSession game;
    ReadyGame() { game.Frames(40); }
    GAME::GameInfo& Info() { return *game.Manager().gameInfo; }
    // The front counter belongs to the normal panel; the challenge panel's counter sits at the
    // back of the same list.
    GAME::IncreaseNumber& ScoreCounter() { return *Info().scoreIncreaseNumbers.front(); }
    std::string ScoreLabel() { return ScoreCounter().numberLabel->GetText(); }
};

}  // namespace

// The step is the gain divided by 60, but not below 0.15. A gain of 10 moves 1/6 a frame and one
// of 1000 about 16.7, so both take 60 frames. A gain of 5 would move 0.083, is raised to 0.15, and
// needs 34 frames: 33 steps reach 4.95 and the next one 5.1.
TEST(ScoreCounter, AGainRollsUpAStepPerFrameWithTheSmallStepAtLeast015) {
    struct Case {
        int gain;
        int frames;  // until the label shows the gain
    };
    for (const Case c : {Case{10, 60}, Case{5, 34}, Case{1000, 60}}) {
        SCOPED_TRACE(c.gain);
        ReadyGame ready;
        ready.Info().AddScore(c.gain);
        // Stopping one frame short pins the exact duration. For a gain of 5 the value is then
        // 4.95, which the label cuts to 4.
        ready.game.Frames(c.frames - 1);
        EXPECT_LT(ready.ScoreCounter().GetCurrentNumber(), float(c.gain));
        EXPECT_NE(ready.ScoreLabel(), TROX::Utils::NumberWithCommas(c.gain));
        ready.game.Frames(1);
        EXPECT_EQ(ready.ScoreLabel(), TROX::Utils::NumberWithCommas(c.gain));
        ready.game.Frames(1);  // an overshoot is taken back on the next frame
        EXPECT_EQ(ready.ScoreCounter().GetCurrentNumber(), float(c.gain));
        // The score in the dump is the real total and is exact, unlike the rolling value, which
        // may briefly overshoot.
        EXPECT_EQ(ready.game.Dump()["score"], c.gain);
    }
}

// The first gain moves 1/6 a frame, so 30 frames show 5. The target then becomes 20 and the
// remaining 15 are spread over a fresh 60 frames; after 58 of them the value is 5 + 14.5 = 19.5.
TEST(ScoreCounter, ASecondGainRetargetsTheStepFromTheValueShown) {
    ReadyGame ready;
    ready.Info().AddScore(10);
    ready.game.Frames(30);
    EXPECT_NEAR(ready.ScoreCounter().GetCurrentNumber(), 5, 1e-3);
    ready.Info().AddScore(10);  // 15 to go over 60 frames: 0.25 a frame
    ready.game.Frames(58);
    EXPECT_NEAR(ready.ScoreCounter().GetCurrentNumber(), 19.5f, 1e-3);
    // Two frames cover the last 0.5 and the third absorbs float error or an overshoot, which is
    // why an exact comparison with 20 holds here.
    ready.game.Frames(3);
    EXPECT_EQ(ready.ScoreCounter().GetCurrentNumber(), 20);
    EXPECT_EQ(ready.ScoreLabel(), "20");
}

TEST(ScoreCounter, LabelsTruncateAndGroupThousands) {
    ReadyGame ready;
    // The value has a fraction that a float holds exactly, so the label's missing half comes from
    // truncation and not from the literal. The group separator is a dot.
    ready.ScoreCounter().SetNumber(1234567.5f);
    EXPECT_EQ(ready.ScoreLabel(), "1.234.567");
    // Rounding would give 1.000 here; cutting the fraction keeps a counter from showing a number
    // it has not reached.
    ready.ScoreCounter().SetNumber(999.9f);
    EXPECT_EQ(ready.ScoreLabel(), "999");
}

// The best counter does not roll from the old best of 100. When the score passes from 60 to 120 it
// jumps down to 60 and climbs together with the score, one point a frame.
TEST(HighScore, ANewBestIsStoredAtOnceRolledFromTheScoreBeforeAndSurvivesARestart) {
    // Declared before both sessions so that the directory outlives them; the second session finds
    // the first one's preferences in it.
    testing_support::TempDir data;
    GameSession::Options options;
    options.dataDir = data.Str();
    {
        // The inner scope destroys the first session before the second opens the same data
        // directory, which makes this a true restart.
        GameSession game(options);
        // The preferences are written before the first frame, so the game finds them when its
        // screen starts up.
        game.Run("pref set HIGH_SCORE int 100\npref set LAST_SCORE int 110\nframes 40");
        GAME::GameInfo& info = *game.Manager().gameInfo;
        GAME::IncreaseNumber& best = *info.highScoreIncreaseNumber;
        EXPECT_EQ(best.numberLabel->GetText(), "100");

        info.AddScore(60);
        EXPECT_EQ(game.Runtime().Prefs().GetInt("HIGH_SCORE"), 100);
        EXPECT_EQ(best.GetNumber(), 100) << "below the best, the best counter stays";

        info.AddScore(60);  // 120: a new best, stored before any frame runs
        EXPECT_EQ(game.Runtime().Prefs().GetInt("HIGH_SCORE"), 120);
        EXPECT_EQ(game.Runtime().Prefs().GetInt("LAST_SCORE"), 120);
        // The label still shows the start of the roll while GetNumber already returns the target,
        // so the two must not be used interchangeably.
        EXPECT_EQ(best.numberLabel->GetText(), "60");
        EXPECT_EQ(best.GetNumber(), 120);
        game.Frames(61);
        EXPECT_EQ(best.numberLabel->GetText(), "120");
    }
    GameSession again(options);
    again.Frames(1);
    EXPECT_EQ(again.Manager().gameInfo->highScoreIncreaseNumber->numberLabel->GetText(), "120");
    EXPECT_EQ(again.Dump()["score"], 0);
}

// OnGetScore stands for one scoring shot. Messages start at the third in a row; the ninth also
// brings the bomb sound and the danger sign and puts the combo count back to 0.
TEST(Combo, ShotsThreeToNineShowTheirMessageAndTheNinthTurnsTheShotIntoABomb) {
    ReadyGame ready;
    GAME::GameInfo& info = ready.Info();
    // Indexed by shot - 1; a null entry means that no message is shown for that shot.
    const char* messages[] = {
        nullptr,          nullptr,          "COMBO",          "SUPER COMBO",
        "CAMBRIAN COMBO", "TRIASSIC COMBO", "JURASSIC COMBO", "CRETACEOUS COMBO",
        "DYNOMITE COMBO"};
    // Clears the sounds of the start-up so that the first pass of the loop counts its own.
    ready.game.Dump();
    for (int shot = 1; shot <= 9; ++shot) {
        SCOPED_TRACE(shot);
        info.OnGetScore();
        const json d = ready.game.Dump();
        if (messages[shot - 1])
            EXPECT_EQ(d["combo"], messages[shot - 1]);
        else
            EXPECT_TRUE(d["combo"].is_null());
        const std::string clip = "PlayCombo(" + std::to_string(shot) + ")";
        EXPECT_EQ(Count(d["sounds"], clip), shot >= 3 ? 1 : 0);
        const bool gift = shot == 9;
        EXPECT_EQ(Count(d["sounds"], "PlayBomb"), gift ? 1 : 0);
        EXPECT_EQ(Count(d["decorations"], "danger"), gift ? 1 : 0);
        EXPECT_EQ(d["countCombo"], gift ? 0 : shot);
    }
    // The tenth shot begins a new combo at 1. No frame has run since the ninth, so its message is
    // removed by this call and not by the timer.
    info.OnGetScore();
    const json d = ready.game.Dump();
    EXPECT_EQ(d["countCombo"], 1);
    EXPECT_TRUE(d["combo"].is_null());

    ready.game.Frames(60);
    EXPECT_EQ(Count(ready.game.Dump()["decorations"], "danger"), 0) << "the danger sign lasts 1 s";
}

// Eight shots are one short of the gift. Without the miss in between, the next scoring shot would
// be the ninth and bring the bomb.
TEST(Combo, EightScoringShotsThenAMissGiveNoBombAndCountAgainFromOne) {
    ReadyGame ready;
    GAME::GameInfo& info = ready.Info();
    for (int shot = 1; shot <= 8; ++shot)
        info.OnGetScore();
    EXPECT_EQ(ready.game.Dump()["combo"], "CRETACEOUS COMBO");
    info.OnNotGetScore();
    info.OnGetScore();
    const json d = ready.game.Dump();
    EXPECT_EQ(d["countCombo"], 1);
    EXPECT_EQ(Count(d["sounds"], "PlayBomb"), 0);
    EXPECT_EQ(Count(d["decorations"], "danger"), 0);
}

// The hide timer is set by the first message and is not restarted by the next. SUPER COMBO appears
// 30 frames in and is gone 30 frames later, after half a second of its own.
TEST(Combo, TheMessageHidesOneSecondAfterItsFirstShow) {
    ReadyGame ready;
    for (int shot = 1; shot <= 3; ++shot)
        ready.Info().OnGetScore();
    ready.game.Frames(30);
    ready.Info().OnGetScore();  // SUPER COMBO, within the first message's second
    EXPECT_EQ(ready.game.Dump()["combo"], "SUPER COMBO");
    ready.game.Frames(30);
    EXPECT_TRUE(ready.game.Dump()["combo"].is_null()) << "hidden by the first show's hide";
}

TEST(PauseButton, PausesWithAnAdRequestResumesWithoutAndDoesNothingElseAfterTheGame) {
    int adRequests = 0;  // outlives the session, whose teardown still logs
    ReadyGame ready;
    GameSession& game = ready.game;
    // An ad request is recognised by its line in the log, so the wording of that line is part of
    // what this test depends on.
    game.Runtime().GetLog().AddListener([&](engine::Log::Level, std::string_view line) {
        if (line.find("ShowInterstitial") != std::string_view::npos)
            ++adRequests;
    });
    struct Step {
        const char* before;  // phase before the click
        const char* after;
        int adRequests;  // in total after the click
    };
    game.Manager().StartGame();
    game.Dump();
    // The two steps build on each other: the second click starts from the phase left by the first.
    // The total stays at 1 because resuming asks for no ad.
    for (const Step step : {Step{"PLAY", "PAUSE", 1}, Step{"PAUSE", "PLAY", 1}}) {
        SCOPED_TRACE(step.before);
        EXPECT_EQ(game.Dump()["phase"], step.before);
        game.Run("click GameInfo.onPauseClick");
        const json d = game.Dump();
        EXPECT_EQ(d["phase"], step.after);
        EXPECT_EQ(Count(d["sounds"], "PlayButton"), 1);
        EXPECT_EQ(adRequests, step.adRequests);
    }

    game.Manager().GameOver();
    // Drops the sounds of the game over, since the check below compares the complete sound list.
    game.Dump();
    game.Run("click GameInfo.onPauseClick");
    const json d = game.Dump();
    EXPECT_EQ(d["phase"], "GAME_OVER");
    EXPECT_EQ(d["sounds"], json::array({"PlayButton"}));
    EXPECT_EQ(adRequests, 1);
}

TEST(PauseButton, PausesAGameThatWaitsForItsFirstShot) {
    ReadyGame ready;
    ready.game.Run("click GameInfo.onPauseClick");
    EXPECT_EQ(ready.game.Dump()["phase"], "PAUSE");
}

TEST(ScorePanel, AChallengeShowsTheOpponentsNameAndScore) {
    ReadyGame ready;
    GAME::GameManager& manager = ready.game.Manager();
    GAME::GameInfo& info = ready.Info();
    EXPECT_TRUE(info.normalNode->ActiveFlag());
    EXPECT_FALSE(info.challengeNode->ActiveFlag());

    manager.SetGameTypeChallenge({3, "Rex", 12345});
    // The panels follow the game type when InitData runs, so the type has to be set first.
    manager.InitData();
    EXPECT_FALSE(info.normalNode->ActiveFlag());
    EXPECT_TRUE(info.challengeNode->ActiveFlag());
    EXPECT_EQ(info.playerChallengeNameLabel->GetText(), "Rex");
    EXPECT_EQ(info.playerChallengeScoreLabel->GetText(), "12.345");

    info.AddScore(40);  // the challenge panel's counter rolls as well
    ready.game.Frames(61);
    EXPECT_EQ(info.scoreIncreaseNumbers.back()->numberLabel->GetText(), "40");
}

// The pop-up moves and fades linearly: after 30 of 60 frames it has risen 10 of its 20 units and
// its alpha is 0.5. A multiplier of 1 is left out of the text, and the last argument shifts the
// start upwards.
TEST(ScorePopUp, ShowsTheBaseScoreWithItsMultiplierRisesTwentyAndFadesForOneSecond) {
    ReadyGame ready;
    GAME::GameManager& manager = ready.game.Manager();
    GAME::GameEffectScore& layer = *manager.gameEffect->gameEffectScore;
    engine::Node* ball = manager.gameBall->GetListBallNodeChildren().front();
    const engine::Vec3 at = ball->LocalPosition();
    // Taken before the pop-ups exist; the same count at the end shows that both nodes went back to
    // the pool.
    const std::size_t idle = manager.gameNodePool->Idle(GAME::GameNodePool::Kind::Score);

    layer.AddScore(ball, 1250, 3, 0);
    layer.AddScore(ball, 100, 1, 60);
    EXPECT_EQ(ready.game.Dump()["popups"], json::array({"1.250 x 3", "100"}));
    engine::Node* first = layer.GetNode().Children()[0];
    engine::Node* second = layer.GetNode().Children()[1];
    EXPECT_FLOAT_EQ(first->LocalPosition().y, at.y);
    EXPECT_FLOAT_EQ(second->LocalPosition().y, at.y + 60);
    EXPECT_FLOAT_EQ(first->GroupAlpha(), 1);

    ready.game.Frames(30);
    EXPECT_NEAR(first->LocalPosition().y, at.y + 10, 0.01);
    EXPECT_FLOAT_EQ(first->LocalPosition().x, at.x);
    EXPECT_NEAR(first->GroupAlpha(), 0.5, 1e-4);

    // Sixty-one frames in total, one more than the second needs, so that float error in the summed
    // time cannot leave a pop-up alive.
    ready.game.Frames(31);
    EXPECT_EQ(ready.game.Dump()["popups"], json::array());
    EXPECT_EQ(layer.GetNode().ChildCount(), 0u);
    EXPECT_EQ(manager.gameNodePool->Idle(GAME::GameNodePool::Kind::Score), idle);
    EXPECT_NEAR(first->LocalPosition().y, at.y + 20, 1e-3) << "it ends at the top of its rise";
}

// A twentieth of a second is three frames, so the 60 frames of the roll have room for at most 20
// ticks; the lower bound of 14 allows for some gaps of four frames.
TEST(ScoreCounter, AGameOverCounterWithItsTickOnTicksAtMostEveryTwentiethOfASecond) {
    ReadyGame ready;
    GAME::IncreaseNumber& counter = ready.ScoreCounter();
    counter.sound = true;
    counter.Init(&ready.game.Game(), ready.game.Manager().music);
    counter.AddNumber(100);
    ready.game.Dump();
    std::vector<int> tickFrames;
    for (int frame = 1; frame <= 70; ++frame) {
        ready.game.Frames(1);
        // Taking the journal after each single frame ties every tick to the frame that played it.
        for (const std::string& sound : ready.game.Runtime().GetAudio().TakeJournal()) {
            if (sound == "PlayTick")
                tickFrames.push_back(frame);
        }
    }
    // Has to be an ASSERT: back() below is undefined on an empty vector.
    ASSERT_GE(tickFrames.size(), 14u);
    for (std::size_t i = 1; i < tickFrames.size(); ++i)
        EXPECT_GE(tickFrames[i] - tickFrames[i - 1], 3) << "at frame " << tickFrames[i];
    EXPECT_LE(tickFrames.back(), 60) << "no tick once the counter stands";
}

TEST(ScoringShot, ExplodesIntoBurstsDropsTheLooseEggAndPopsItsScoreUp) {
    // Two eggs of colour 0 and a loose one of colour 1 beside them; a colour 0 egg in the
    // launcher, shot straight up, makes a group of three.
    GameSession game;
    // The adjacent literals join into one script. The saved game is stored before the first frame
    // so that the session starts from it, and 20 frames give the shot time to land and its effects
    // time to appear.
    game.Run(
        R"(pref set GAME_DATA string {"ballData":{"balls":[)"
        R"({"type":"NORMAL","color":0,"numberSpawn":6,"position":{"x":0,"y":150}},)"
        R"({"type":"NORMAL","color":0,"numberSpawn":6,"position":{"x":65,"y":150}},)"
        R"({"type":"NORMAL","color":1,"numberSpawn":6,"position":{"x":130,"y":150}}],)"
        R"("revive":false,"up":false,"targetUp":0,"numberSpawn":7,"timeGameOver":0,"listBonus":[]},)"
        R"("ballNewData":{"time":0,"speed":100,"ballNew":null},)"
        R"("ballShootData":{"ballShoot":{"type":"NORMAL","color":0},"ballNext":{"type":"NORMAL","color":1}},)"
        R"("infoData":{"score":0,"countShoot":0,"countCombo":0},"numberBallColor":3})"
        "\nframes 1\nshoot 0\nframes 20");
    GAME::GameManager& manager = game.Manager();
    const json d = game.Dump();
    EXPECT_EQ(d["score"], 30);
    EXPECT_EQ(d["countCombo"], 1);
    EXPECT_EQ(d["popups"], json::array({"30"}));
    EXPECT_EQ(Count(d["sounds"], "PlayExplose"), 1);
    // Three bursts for the group of colour 0 and one falling egg for the loose neighbour.
    EXPECT_EQ(manager.gameEffect->gameEffectExplose->GetNode().ChildCount(), 3u);
    EXPECT_EQ(manager.gameEffect->gameEffectFall->GetNode().ChildCount(), 1u);
    game.Frames(60);
    EXPECT_EQ(manager.gameInfo->scoreIncreaseNumbers.front()->numberLabel->GetText(), "30");
    EXPECT_EQ(game.Dump()["popups"], json::array());
}
