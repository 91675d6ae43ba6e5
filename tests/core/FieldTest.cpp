/*
 * Plays the real game scene frame by frame, sixty frames to a second, and checks how the field of
 * balls spawns lines, sinks, stops at the bottom, is pushed back, and is saved and resumed. Most
 * tests load a prepared field, which waits in READY, start play, run a counted number of frames
 * and then read the balls directly or through the JSON dump. Many of them turn on one rule: a
 * lowest ball at y = -335 or below starts a four-second countdown, which ends in game over unless
 * a revive lifts the field. Children are addressed by index, so the order in which balls are
 * listed matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "FieldFixture.h"
#include "ads/Common.h"
#include "core/GameInfo.h"
#include "core/GameUtils.h"
#include "core/GameX.h"
#include "engine/Image.h"
#include "engine/Runtime.h"

using field_testing::CountOf;
using field_testing::Egg;
using field_testing::Field;
using field_testing::Has;
using field_testing::ROW;
using nlohmann::json;

namespace {

// Balls of the dump by line: y -> x positions in child order.
std::map<float, std::vector<float>> Lines(const json& balls) {
    // The map sorts its keys, so iterating gives the lowest line first. Grouping is by exact float
    // equality, which works only while all balls of a line share the very same y.
    std::map<float, std::vector<float>> lines;
    for (const json& ball : balls)
        lines[ball["y"].get<float>()].push_back(ball["x"].get<float>());
    return lines;
}

float Alpha(GAME::Ball& ball) {
    return ball.ballSprite->GetNode().GroupAlpha();
}

// A column from the top line (spawn 1) at y = 200 down to `bottomY`, one ball a line.
std::vector<GAME::BallDataItem> Column(float bottomY, int color = 0, float topY = 200) {
    // Only the top ball carries spawn number 1; the others keep 0. Loaded with numberSpawn 2, the
    // top ball is therefore the top line that holds the column.
    std::vector<GAME::BallDataItem> balls = {Egg(0, topY, color, 1)};
    // The 0.01 keeps rounding from dropping the last ball. Column(-370) runs from 200 over ten
    // steps of 57, so it gives eleven balls, with the lowest at child index 10.
    for (int i = 1; topY - ROW * float(i) >= bottomY - 0.01f; ++i)
        balls.push_back(Egg(i % 2 ? -32.5f : 0, topY - ROW * float(i), color));
    return balls;
}

}  // namespace

TEST(Field, ANewGameRestsOnTheLatticeAndTheFirstPlayTickSpawnsLineSeven) {
    Field f;
    f.game.Frames(40);
    json d = f.Dump();
    ASSERT_EQ(d["phase"], "READY");
    const auto lines = Lines(d["balls"]);
    ASSERT_EQ(lines.size(), 7u);
    // k counts lines from the bottom: y is 150 for k = 0 and 492 for k = 6. Even lines hold eight
    // balls starting at x = -227.5 and odd ones nine starting at -260, which gives the half-slot
    // shift between neighbouring lines.
    int k = 0;
    for (const auto& [y, xs] : lines) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(y, 150 + ROW * float(k));
        const int n = k % 2 == 0 ? 8 : 9;
        ASSERT_EQ(xs.size(), std::size_t(n));
        for (int i = 0; i < n; ++i)
            EXPECT_FLOAT_EQ(xs[std::size_t(i)], (float(i) - float(n) / 2 + 0.5f) * 65);
        ++k;
    }
    for (const json& ball : d["balls"]) {
        EXPECT_EQ(ball["type"], "NORMAL");
        EXPECT_EQ(ball["numberSpawn"], int(std::lround((ball["y"].get<float>() - 150) / ROW)));
    }

    f.Manager().StartGame();
    f.game.Frames(1);
    d = f.Dump();
    EXPECT_EQ(d["field"]["numberSpawn"], 8);
    const json& last = d["balls"].back();
    EXPECT_EQ(last["numberSpawn"], 7);
    // Four lines of eight and three of nine make 59; line seven is odd and adds nine more. The
    // field's own numberSpawn is then 8, the number of the line to come.
    EXPECT_EQ(d["balls"].size(), 59u + 9);
    float highest = -1e9f;
    for (const json& ball : d["balls"])
        highest = std::max(highest, ball["y"].get<float>());
    EXPECT_FLOAT_EQ(highest, last["y"].get<float>());
    EXPECT_NEAR(highest, 492 + ROW, 1) << "57 above the top line after one tick of descent";
}

TEST(Field, ANewLineGoesFiftySevenAboveTheTopButNeverBelow457AndOneATick) {
    struct Case {
        float ballY;
        std::size_t countAfterTwoTicks;
    };
    // A lone ball at y = 300 counts as a top of 400, so the line goes to 457 and, still below
    // 500, is followed by one more line on the next tick; at 480 the line goes 57 above it and
    // the top is then above 500.
    for (const Case c : {Case{300, 1 + 9 + 8}, Case{480, 1 + 9}}) {
        SCOPED_TRACE(c.ballY);
        Field f;
        // The lone ball has spawn number 0 and the field 1, so the next line is number 1 and the
        // one after it, if it comes, is number 2 with eight balls.
        f.LoadAndPlay({Egg(0, c.ballY, 0, 0)}, 1);
        f.game.Frames(1);
        ASSERT_EQ(f.Count(), 1u + 9) << "spawn number 1 is odd: nine balls";
        EXPECT_FLOAT_EQ(f.Child(1).LocalPosition().y,
                        std::max(400.0f, f.Child(0).LocalPosition().y) + ROW);
        f.game.Frames(1);
        ASSERT_EQ(f.Count(), c.countAfterTwoTicks);
        if (c.countAfterTwoTicks > 10) {
            // Child 0 is the loaded ball and children 1 to 9 the first new line, so child 10 opens
            // the second line.
            EXPECT_FLOAT_EQ(f.Child(10).LocalPosition().y, f.Child(1).LocalPosition().y + ROW);
        }
        // A third tick shows that spawning has stopped: in the first case the top is now near 514,
        // already above 500.
        f.game.Frames(1);
        EXPECT_EQ(f.Count(), c.countAfterTwoTicks);
    }
}

TEST(Field, TheFieldSinksByTheDescentSpeedOfItsLowestBallEveryPlayTick) {
    struct Case {
        int colours;
        int shots;
    };
    for (const Case c : {Case{3, 0}, Case{6, 200}, Case{4, 15}}) {
        SCOPED_TRACE(c.colours);
        Field f;
        // The second ball stands at 606, above the 500 under which a new line would spawn, so the
        // field keeps its two balls while its speed is measured.
        f.LoadAndPlay({Egg(0, 150, 0, 1), Egg(65, 150 + 8 * ROW, 1, 1)}, 2, c.colours);
        f.Manager().gameInfo->countShoot = c.shots;
        for (int frame = 0; frame < 3; ++frame) {
            // The lowest position is read before the frame because the tick's speed depends on
            // where the lowest ball stood when the tick began.
            const float lowest = f.Lowest();
            const float expected =
                GAME::GameUtils::GetBallSpeed(c.colours, c.shots, lowest) * (1.0f / 60);
            f.game.Frames(1);
            EXPECT_NEAR(f.Lowest() - lowest, expected, 1e-4f);
            EXPECT_NEAR(f.Child(1).LocalPosition().y - (150 + 8 * ROW), (f.Lowest() - 150), 1e-3f)
                << "all balls move together";
        }
    }
}

TEST(Field, AFieldWaitingInReadyOrPauseStandsStillAndSpawnsNothing) {
    Field f;
    // A ball at 150 is low enough for a line to spawn on the first play tick, so a count that
    // stays at one shows that no play tick ran.
    f.Load({Egg(0, 150, 0, 1)}, 2);
    f.game.Frames(30);
    EXPECT_FLOAT_EQ(f.Lowest(), 150) << "READY";
    f.Manager().StartGame();
    f.Manager().PauseGame();
    f.game.Frames(30);
    EXPECT_FLOAT_EQ(f.Lowest(), 150) << "PAUSE";
    EXPECT_EQ(f.Count(), 1u) << "no line spawns either";
}

TEST(Field, TheBottomLineStopsTheFieldAndStartsTheCountdownWithTwinklesAndTheAlert) {
    // The column fills children 0 to 9, from y = 236 down to -277, and the two balls added at -334
    // become children 10 and 11. They have one unit left to sink before the line at -335.
    Field f;
    // The lowest line (two balls) is just above the bottom line; a ball above it stays calm.
    std::vector<GAME::BallDataItem> balls = Column(-334 + ROW, 0, -334 + 10 * ROW);
    balls.push_back(Egg(-97.5f, -334, 1));
    balls.push_back(Egg(97.5f, -334, 2));
    f.LoadAndPlay(balls, 2);
    ASSERT_FLOAT_EQ(f.Balls().GetTimeGameOver(), 0);
    f.Dump();
    int frames = 0;
    // The limit of 200 frames turns a countdown that never starts into a failed assertion instead
    // of an endless loop.
    while (f.Balls().GetTimeGameOver() == 0 && frames < 200) {
        f.game.Frames(1);
        ++frames;
    }
    ASSERT_GT(f.Balls().GetTimeGameOver(), 0);
    EXPECT_GT(frames, 1);
    const float rest = f.Lowest();
    EXPECT_LE(rest, -335);
    EXPECT_GT(rest, -335 - 0.1f) << "it stops within the step of the tick that reached the line";
    EXPECT_EQ(CountOf(f.Dump()["sounds"], "PlayAlertGameOver"), 1);

    f.game.Frames(6);                        // 0.1 s into the first fade
    const std::size_t low1 = 10, low2 = 11;  // lines spawned meanwhile come after them
    // Six of the twelve frames of a fade from 1 to 0.25 give 0.625. One frame changes the alpha by
    // 0.0625, so the tolerance allows the fade to be about one frame early or late.
    EXPECT_NEAR(Alpha(f.BallAt(low1)), 1 - 0.75f * 6 / 12, 0.07f);
    EXPECT_NEAR(Alpha(f.BallAt(low2)), 1 - 0.75f * 6 / 12, 0.07f);
    EXPECT_FLOAT_EQ(Alpha(f.BallAt(0)), 1);
    EXPECT_FLOAT_EQ(f.Lowest(), rest) << "the countdown freezes the field";

    // Twinkling: down to 0.25 and back to 1, 0.2 s each way, over and over.
    float low = 1, high = 0;
    // A fade down and back takes 24 frames, so 48 frames cover two full cycles and must meet both
    // extremes.
    for (int i = 0; i < 48; ++i) {
        f.game.Frames(1);
        low = std::min(low, Alpha(f.BallAt(low1)));
        high = std::max(high, Alpha(f.BallAt(low1)));
    }
    EXPECT_FLOAT_EQ(low, 0.25f);
    EXPECT_FLOAT_EQ(high, 1);
}

TEST(Field, ACountdownThatRunsOutWithNoReviveOnOfferEndsTheGame) {
    Field f;
    f.LoadAndPlay(Column(-370), 2);
    // The lowest ball is loaded at -370, already past the line, so the countdown stands at its
    // full four seconds before any frame has run.
    ASSERT_FLOAT_EQ(f.Balls().GetTimeGameOver(), 4);
    // Four seconds are 240 frames. Checking after 238 and again after 241 brackets the end without
    // depending on how the float timer rounds.
    f.game.Frames(238);
    EXPECT_EQ(f.Dump()["phase"], "PLAY");
    EXPECT_EQ(f.Count(), 11u) << "nothing spawns while the countdown runs";
    f.game.Frames(3);
    const json d = f.Dump();
    EXPECT_EQ(d["phase"], "GAME_OVER");
    EXPECT_TRUE(d["balls"].empty());
    EXPECT_FALSE(d["prefs"].contains("GAME_DATA"));
}

TEST(Field, NoReviveIsOfferedWithoutARewardedAd) {
    Field f;
    f.LoadAndPlay(Column(-370), 2);
    EXPECT_FALSE(f.Balls().CheckShowRevive()) << "with no ad network no rewarded ad is ready";
    TROX::Common::SetIsShowAdsReward(false);
    EXPECT_FALSE(f.Balls().CheckShowRevive());
}

TEST(Field, AReviveLiftsTheFieldAboveItsTargetAndEndsTheCountdown) {
    for (const int target : {0, 100}) {
        SCOPED_TRACE(target);
        Field f;
        f.LoadAndPlay(Column(-370), 2);
        f.game.Frames(10);
        // After the start-up's remote configuration, which writes every setting.
        TROX::Common::SetBallReviveTarget(target);
        // The twinkle must have dimmed the lowest ball by now, or the later check that the revive
        // restores full alpha would prove nothing.
        ASSERT_LT(Alpha(f.BallAt(10)), 1);
        f.Manager().Revive();
        EXPECT_FALSE(f.Balls().IsRevive());
        EXPECT_TRUE(f.Balls().IsUp());
        EXPECT_FLOAT_EQ(f.Balls().GetTargetUp(), float(target));
        EXPECT_FLOAT_EQ(f.Balls().GetTimeGameOver(), 0);
        EXPECT_FLOAT_EQ(Alpha(f.BallAt(10)), 1);
        int frames = 0;
        while (f.Balls().IsUp() && frames < 200) {
            // The first lifting ticks still have the lowest ball below -335, where a bottom-line
            // test would start a new countdown at once.
            EXPECT_EQ(f.Balls().GetTimeGameOver(), 0) << "no bottom-line test while lifting";
            f.game.Frames(1);
            ++frames;
        }
        EXPECT_GT(f.Lowest(), float(target));
        // A tick lifts by 10 units. From -370, 37 ticks reach about 0 and one more passes it, so
        // the field may end up to 10 above the target; the extra 0.01 covers rounding.
        EXPECT_LE(f.Lowest(), float(target) + 10.01f) << "600 units/s: at most a tick past it";
    }
}

TEST(Field, ARestoredOpenReviveOfferDoesNotHoldTheGameAtTheBottomForever) {
    Field f;
    GAME::BallData saved;
    // The record claims an open offer and 1.5 seconds left. Neither may survive the load, since
    // the lowest ball is on the bottom line and no form is there to answer the offer.
    saved.revive = true;
    saved.timeGameOver = 1.5f;
    f.Load(Column(-370), 2, 3, saved);
    EXPECT_FALSE(f.Balls().IsRevive()) << "no revive form came back with the game";
    EXPECT_FLOAT_EQ(f.Balls().GetTimeGameOver(), 4) << "a fresh countdown at the bottom line";
    f.Manager().StartGame();
    // Load wrote this record with revive true, so finding false here shows that the game has saved
    // its corrected state over it.
    EXPECT_NE(f.SavedText().find("\"revive\":false"), std::string::npos)
        << "the key is still written";
    f.game.Frames(245);
    EXPECT_EQ(f.Dump()["phase"], "GAME_OVER");
}

TEST(Field, TheGiftOfferComesAfterFortySecondsOfPlayOnceAndNotInTheFirstGame) {
    struct Case {
        int gamesPlayed;
        bool offered;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{3, true}}) {
        SCOPED_TRACE(c.gamesPlayed);
        Field f;
        f.game.Run("pref set NUMBER_PLAYGAME int " + std::to_string(c.gamesPlayed));
        // The rising field keeps any countdown from stopping the gift timer, so forty seconds of
        // play are 2400 frames: nothing after 2398, the offer by 2401.
        f.LoadAndPlay({Egg(0, 150, 0, 1), Egg(65, 150, 1, 1)}, 2, 3, field_testing::Rising());
        f.game.Frames(60 * 40 - 2);
        EXPECT_EQ(f.Dump()["phase"], "PLAY");
        f.game.Frames(3);
        EXPECT_EQ(f.Dump()["phase"], c.offered ? "READY" : "PLAY");
        // Once a game: another forty seconds bring nothing.
        f.Manager().StartGame();
        f.game.Frames(60 * 41);
        EXPECT_EQ(f.Dump()["phase"], "PLAY");
    }
}

TEST(Field, TheGiftTimerCountsNeitherPauseNorCountdown) {
    Field f;
    f.game.Run("pref set NUMBER_PLAYGAME int 1");
    f.LoadAndPlay(Column(-370), 2);
    f.game.Frames(120);  // 2 s of countdown
    // Two seconds have passed in PLAY, yet the gift timer is still at zero because the countdown
    // was running.
    EXPECT_FLOAT_EQ(f.Balls().GetTimeShowGiftForm(), 0);
    f.Manager().Revive();
    f.game.Frames(60);
    const float counted = f.Balls().GetTimeShowGiftForm();
    EXPECT_NEAR(counted, 1, 1e-3f);
    f.Manager().PauseGame();
    f.game.Frames(60);
    EXPECT_FLOAT_EQ(f.Balls().GetTimeShowGiftForm(), counted);
}

TEST(Field, SavingWritesEveryFieldValueLastChildFirstAndResumingRestoresThem) {
    Field f;
    GAME::BallData state;
    state.up = true;
    state.targetUp = 42.5f;
    // The lowest ball is loaded at y = 93, far above the bottom line, so this value must come back
    // as it is and not be replaced by a fresh four seconds.
    state.timeGameOver = 2.5f;
    state.listBonus = {"X2", "UP", "SCORE_5"};
    f.Load({Egg(-32.5f, 207, 1, 6), Egg(32.5f, 150, 2, 5, "X3"), Egg(0, 93, 0, -1, "UP")}, 7, 3,
           state);
    const GAME::BallData saved = f.Balls().GetSaveData();
    ASSERT_EQ(saved.balls.size(), 3u);
    EXPECT_EQ(saved.balls[0].type, "UP");  // the last child first
    EXPECT_EQ(saved.balls[0].numberSpawn, -1);
    EXPECT_FLOAT_EQ(saved.balls[0].position.y, 93);
    EXPECT_EQ(saved.balls[1].type, "X3");
    EXPECT_EQ(saved.balls[1].color, 2);
    EXPECT_EQ(saved.balls[2].numberSpawn, 6);
    EXPECT_FLOAT_EQ(saved.balls[2].position.x, -32.5f);
    EXPECT_TRUE(saved.up);
    EXPECT_FLOAT_EQ(saved.targetUp, 42.5f);
    EXPECT_EQ(saved.numberSpawn, 7);
    EXPECT_FLOAT_EQ(saved.timeGameOver, 2.5f);
    EXPECT_EQ(saved.listBonus, (std::vector<std::string>{"X2", "UP", "SCORE_5"}));

    // Saved and resumed again: the child order turns round, every value stays.
    f.Manager().StartGame();
    // No frame runs between starting and resuming, so nothing has moved or counted. The save lists
    // the last child first and resuming adds balls in list order, which makes the UP ball child 0.
    f.Manager().InitData();
    const json d = f.Dump();
    ASSERT_EQ(d["balls"].size(), 3u);
    EXPECT_EQ(d["balls"][0]["type"], "UP");
    EXPECT_EQ(d["balls"][2]["numberSpawn"], 6);
    EXPECT_EQ(d["field"]["up"], true);
    EXPECT_EQ(d["field"]["targetUp"], 42.5);
    EXPECT_EQ(d["field"]["timeGameOver"], 2.5);
    EXPECT_EQ(d["field"]["numberSpawn"], 7);
    EXPECT_EQ(d["field"]["listBonus"], json::array({"X2", "UP", "SCORE_5"}));
    for (const json& ball : d["balls"])
        EXPECT_EQ(ball["bonus"], false);
    EXPECT_TRUE(d["multipliers"].empty());
    EXPECT_EQ(d["field"]["timeBonus"], 0);
    // The bonus timer starts again at zero on resuming, with a target that is a whole number of
    // seconds from 10 to 30.
    const float target = d["field"]["timeBonusTarget"];
    EXPECT_GE(target, 10);
    EXPECT_LE(target, 30);
    EXPECT_EQ(target, std::floor(target));
}

TEST(Field, RestoringAFieldOnTheBottomLineStartsAFreshCountdownWithTheAlert) {
    struct Case {
        float lowestY;
        bool onTheLine;
    };
    // The limit itself counts as on the line: -335 replaces the saved half second with four
    // seconds and sounds the alert, while -334.9 keeps the half second in silence.
    for (const Case c : {Case{-370, true}, Case{-335, true}, Case{-334.9f, false}}) {
        SCOPED_TRACE(c.lowestY);
        Field f;
        GAME::BallData state;
        state.timeGameOver = 0.5f;
        std::vector<GAME::BallDataItem> balls = Column(c.lowestY + ROW, 0, c.lowestY + 10 * ROW);
        balls.push_back(Egg(-195, c.lowestY, 1));
        f.Load(balls, 2, 3, state);
        const json d = f.Dump();
        EXPECT_EQ(d["field"]["timeGameOver"], c.onTheLine ? 4 : 0.5);
        EXPECT_EQ(Has(d["sounds"], "PlayAlertGameOver"), c.onTheLine);
        f.game.Frames(6);
        EXPECT_EQ(f.Dump()["field"]["timeGameOver"], d["field"]["timeGameOver"])
            << "it runs only once play resumes";
    }
}

TEST(Field, ASavedBallOfAColourOutsideZeroToFiveCannotBeRestored) {
    for (const int colour : {-1, 6}) {
        SCOPED_TRACE(colour);
        Field f;
        GAME::BallData data;
        // The good ball comes first on purpose: a count of zero after the throw shows that it was
        // not left behind on the field.
        data.balls = {Egg(0, 0, 1), Egg(65, 0, colour)};
        f.Manager().Reset();
        EXPECT_THROW(f.Balls().ResumeData(data), std::runtime_error);
        EXPECT_EQ(f.Count(), 0u) << "nothing is restored from a broken record";
    }
}

// The whole way back from the bottom line: countdown, revive offer, a rewarded ad watched to
// the end (or closed early), and the field pushed back with play going on.
TEST(ReviveByAd, ARewardedAdWatchedToTheEndPushesTheFieldBackAndPlayGoesOn) {
    Field f(1, true);
    f.game.Run(testing_support::GameSession::HeldRemoteConfig({{"BALL_REVIVE_TARGET", "100"}}) +
               "frames 5");
    f.LoadAndPlay(Column(-370), 2);
    // This outlasts the four-second countdown. With a rewarded ad ready, its end opens the revive
    // form instead of ending the game.
    f.game.Run("wait 4.1");
    // Event names are gathered over all the dumps, so the final check finds an event whichever
    // dump reported it.
    std::vector<std::string> events;
    auto dump = [&] {
        json d = f.Dump();
        for (const json& event : d["events"])
            events.push_back(event["name"]);
        return d;
    };
    json d = dump();
    ASSERT_TRUE(Has(d["forms"], "ReviveForm")) << d["forms"];
    EXPECT_EQ(d["ads"]["rewarded"], "ready");
    f.game.Run("click ReviveForm.OnReviveClick\nframes 1");
    d = dump();
    EXPECT_FALSE(Has(d["forms"], "ReviveForm"));
    EXPECT_EQ(d["ads"]["rewarded"], "showing");
    // Closing after 5.1 seconds earns the reward, whereas the next test closes after two and loses
    // the game.
    f.game.Run("wait 5.1\nad close\nframes 1");
    d = dump();
    EXPECT_EQ(d["phase"], "PLAY");
    EXPECT_TRUE(d["field"]["up"]) << "pushed back";
    EXPECT_FLOAT_EQ(d["field"]["timeGameOver"].get<float>(), 0);
    for (const char* name : {"event_show_reward", "ad_impression", "ad_max", "event_reward_success",
                             "ad_reward_success"})
        EXPECT_TRUE(Has(json(events), name)) << name;
    // Lifting from -370 past the configured target of 100 takes about 48 ticks, or 0.8 seconds, so
    // one second is enough for the whole push-back.
    f.game.Run("wait 1");
    EXPECT_GT(f.Lowest(), 0) << "well above the bottom line";
    EXPECT_EQ(f.Dump()["phase"], "PLAY") << "play goes on";
}

TEST(ReviveByAd, ARewardedAdClosedEarlyEndsTheGame) {
    Field f(1, true);
    f.game.Run("frames 3");
    f.LoadAndPlay(Column(-370), 2);
    f.game.Run("wait 4.1\nclick ReviveForm.OnReviveClick\nwait 2\nad close\nframes 1");
    const json d = f.Dump();
    EXPECT_EQ(d["phase"], "GAME_OVER");
    EXPECT_FALSE(Has(d["forms"], "ReviveForm"));
}
