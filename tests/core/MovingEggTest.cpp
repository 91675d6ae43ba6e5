/*
 * Tests the extra ball that climbs through the field on a timer: when it comes, how it moves, and
 * what an escape, a hit, a pause, a save and the end of the game do to it. Every test loads a
 * prepared save through ResumeEggGame, which leaves the game in READY; those that need play then
 * call StartGame, because the timer runs in play only. Time passes in frames of a sixtieth of a
 * second unless a script gives another length. Results are read from the JSON dump, the stored
 * save or the layer itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "FieldFixture.h"
#include "core/BallNew.h"
#include "core/GameBallNew.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/GameNodePool.h"
#include "core/HourGrass.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "persistence/SaveData.h"
#include "support/GameSession.h"

using field_testing::Has;
using nlohmann::json;
using testing_support::GameSession;

namespace {

// Opens the game screen on a saved game of the given colours and moving-ball cycle. The field is
// one ball high up, so that it stays far from the bottom line for more than a minute of play.
void ResumeEggGame(GameSession& game, int colours, const GAME::BallNewData& ballNew,
                   int countShoot = 0) {
    GAME::GameSaveData saved;
    saved.ballData.balls = {{"NORMAL", 0, 6, 0, 450}};
    saved.ballData.numberSpawn = 7;
    saved.ballShootData = GAME::BallShootData("X2", 1, "NORMAL", 2);
    saved.ballNewData = ballNew;
    // The combo starts at 2 rather than 0, so a test can tell a combo that was left alone from one
    // that was reset.
    saved.infoData = GAME::InfoData(0, countShoot, 2);
    saved.numberBallColor = colours;
    // The first frame of a session already sets up a game of its own. The save therefore goes in
    // after it, and InitData replaces that game with this one, which waits until the test calls
    // StartGame.
    game.Frames(1);
    GAME::SaveData::SetGameData(saved);
    game.Manager().InitData();
}

// The speed belongs to the timer data and not to the egg, which is why a hit or an escape can
// change it for the next one. The timer itself starts at 0.
GAME::BallNewData EggAt(float x, float y, int color, float speed) {
    GAME::BallNewData data(0, speed);
    data.ballNew = GAME::BallNewItem(x, y, color);
    return data;
}

GAME::GameBallNew& Layer(GameSession& game) {
    return *game.Manager().gameBallNew;
}

}  // namespace

TEST(MovingEgg, ItComesTwiceAsSoonWithThreeColoursThanWithMore) {
    struct Case {
        int colours;
        int timeFrame, alertFrame, spawnFrame;  // frames of play at 60 per second
        float speed;
    };
    // With three colours the marks fall at 28.75, 29 and 30 seconds, with four at 57.5, 58 and 60.
    // Each mark is checked three frames before and three frames after, so rounding in the summed
    // frame times cannot tip the result.
    for (const Case c : {Case{3, 1725, 1740, 1800, 125}, Case{4, 3450, 3480, 3600, 100}}) {
        GameSession game;
        ResumeEggGame(game, c.colours, GAME::BallNewData(0, 100));
        game.Manager().StartGame();
        game.Frames(c.timeFrame - 3);
        EXPECT_FALSE(Has(game.Dump()["sounds"], "PlayTime")) << c.colours;
        // The fill is compared with the timer's own value over 60, not with the frames played, so
        // the same check holds for both colour counts.
        EXPECT_NEAR(game.Manager().gameBallNew->hourGrass->bottomSprite->FillAmount(),
                    Layer(game).GetTime() / 60, 1e-6);
        game.Frames(6);
        EXPECT_TRUE(Has(game.Dump()["sounds"], "PlayTime")) << c.colours;

        game.Frames(c.alertFrame - c.timeFrame - 6);
        json d = game.Dump();
        EXPECT_FALSE(Has(d["decorations"], "alert")) << c.colours;
        game.Frames(6);
        d = game.Dump();
        EXPECT_TRUE(Has(d["decorations"], "alert")) << c.colours;
        EXPECT_TRUE(Has(d["decorations"], "dinasaurChat")) << c.colours;
        EXPECT_TRUE(Has(d["sounds"], "PlayAlertNewBall")) << c.colours;

        game.Frames(c.spawnFrame - c.alertFrame - 6);
        EXPECT_TRUE(game.Dump()["ballNew"].is_null()) << c.colours;
        game.Frames(6);
        d = game.Dump();
        ASSERT_FALSE(d["ballNew"].is_null()) << c.colours;
        EXPECT_FALSE(Has(d["decorations"], "alert")) << c.colours;
        // Colours count from 0, so with three in play colour 3 is the first that the field does
        // not use yet.
        EXPECT_EQ(d["ballNew"]["color"], c.colours) << "it carries the next colour";
        EXPECT_FLOAT_EQ(d["ballNew"]["speed"].get<float>(), c.speed) << c.colours;
        EXPECT_FLOAT_EQ(d["ballNewTimer"]["time"].get<float>(), 0) << c.colours;
        EXPECT_NE(game.Manager().gameBallNew->hourGrass->GetNode().LocalRotation(), 0)
            << "the hourglass turns over";
        // It started at y = -700 from a whole x between -200 and 200, and climbs at 45 degrees.
        const float y = d["ballNew"]["y"].get<float>();
        // Undoes the climb: GetAddX is the sideways direction, 1 or -1, and x changes by as much
        // as y. An egg at (57, -694) going left set out from 57 + 6 = 63. It cannot have bounced
        // yet, since it starts within 200 and turns only past 263.
        const float x0 =
            d["ballNew"]["x"].get<float>() -
            Layer(game).GetBallNewNode()->FindComponent<GAME::BallNew>()->GetAddX() * (y + 700);
        EXPECT_GT(y, -700);
        EXPECT_LT(y, -690);
        EXPECT_NEAR(x0, std::round(x0), 1e-3);
        EXPECT_LE(std::abs(x0), 200);
    }
}

TEST(MovingEgg, PauseAndReadyStopTheTimer) {
    GameSession game;
    ResumeEggGame(game, 4, GAME::BallNewData(10, 100));
    GAME::GameManager& manager = game.Manager();
    manager.StartGame();
    game.Frames(60);
    EXPECT_NEAR(Layer(game).GetTime(), 11, 1e-3);
    // One second of play took the timer from 10 to 11. The 120 frames that follow would add two
    // more if the pause did not hold it.
    manager.PauseGame();
    game.Frames(120);
    EXPECT_NEAR(Layer(game).GetTime(), 11, 1e-3);
    manager.ResumeGame();
    game.Frames(60);
    EXPECT_NEAR(Layer(game).GetTime(), 12, 1e-3);
    manager.ReadyGame();
    game.Frames(120);
    EXPECT_NEAR(Layer(game).GetTime(), 12, 1e-3);
}

TEST(MovingEgg, AnEggOnScreenKeepsFlyingOutsidePlayAndItsEscapeAddsAColour) {
    for (const bool paused : {false, true}) {
        GameSession game;
        ResumeEggGame(game, 4, EggAt(0, 900, 4, 300), 7);  // 5 units a frame up
        if (paused) {
            game.Manager().StartGame();
            game.Manager().PauseGame();
        }
        GAME::GameNodePool& pool = *game.Manager().gameNodePool;
        // The egg is already on screen when this is read, so a node given back to the pool later
        // would raise the count by one.
        const std::size_t idle = pool.Idle(GAME::GameNodePool::Kind::BallNew);
        // From 900 at 5 units a frame, 19 frames reach 995 and 21 reach 1005, so the egg has to
        // leave between the two checks.
        game.Frames(19);
        ASSERT_FALSE(game.Dump()["ballNew"].is_null()) << paused;
        game.Frames(2);
        const json d = game.Dump();
        EXPECT_TRUE(d["ballNew"].is_null()) << paused;
        EXPECT_EQ(d["phase"], paused ? "PAUSE" : "READY");
        EXPECT_EQ(d["numberBallColor"], 5) << paused;
        EXPECT_EQ(d["countShoot"], 0) << "the early slow descent starts again";
        // This egg flew at 300. Its escape puts the speed back to 100, whereas a hit raises it.
        EXPECT_FLOAT_EQ(d["ballNewTimer"]["speed"].get<float>(), 100) << paused;
        EXPECT_EQ(Layer(game).GetNode().ChildCount(), 0u);
        EXPECT_EQ(pool.Idle(GAME::GameNodePool::Kind::BallNew), idle) << "destroyed, not pooled";
        const auto saved = GAME::SaveData::GetGameData();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->numberBallColor, 5);
        EXPECT_TRUE(saved->ballNewData.ballNew.IsNull());
    }
}

TEST(MovingEgg, AHitSpeedsUpTheNextEggUpToTheLimit) {
    struct Case {
        float speed, after;
    };
    // A hit adds 100 but stops at 500: 100 becomes 200, 450 becomes 500 instead of 550, and 500
    // stays.
    for (const Case c : {Case{100, 200}, Case{450, 500}, Case{500, 500}}) {
        GameSession game;
        ResumeEggGame(game, 4, EggAt(0, -330, 4, c.speed));
        game.Run("shoot 0\nframes 20");
        const json d = game.Dump();
        EXPECT_TRUE(d["ballNew"].is_null()) << c.speed;
        EXPECT_FLOAT_EQ(d["ballNewTimer"]["speed"].get<float>(), c.after) << c.speed;
        EXPECT_EQ(d["score"], 250) << c.speed;
        EXPECT_EQ(d["countCombo"], 2) << "a hit leaves the combo alone";
        EXPECT_EQ(d["numberBallColor"], 4) << c.speed;
        EXPECT_EQ(Layer(game).GetNode().ChildCount(), 0u);
    }
}

TEST(MovingEgg, TheSixthColourStopsTheTimerForTheRestOfTheGame) {
    GameSession game;
    GAME::BallNewData data = EggAt(0, 995, 5, 100);
    // A start other than 0 lets the last check tell a timer that stands still from one that was
    // reset.
    data.time = 3;
    ResumeEggGame(game, 5, data);
    game.Manager().StartGame();
    // At 100 units a second the egg covers the last 5 units up to 1000 in about three frames, so
    // ten are enough for it to escape and bring the sixth colour.
    game.Frames(10);
    EXPECT_EQ(game.Dump()["numberBallColor"], 6);
    EXPECT_FALSE(Layer(game).CheckMaxBallType());
    game.Frames(600);
    const json d = game.Dump();
    EXPECT_FLOAT_EQ(d["ballNewTimer"]["time"].get<float>(), 3);
    EXPECT_TRUE(d["ballNew"].is_null());
}

TEST(MovingEgg, AnEggOnScreenIsSavedOnceASecondDuringPlayOnly) {
    GameSession game;
    ResumeEggGame(game, 4, EggAt(0, -600, 4, 1));
    game.Manager().StartGame();
    // Quarter-second frames add up to exactly one second, which is not yet more than one.
    game.Run("pref del GAME_DATA\nframes 4 0.25");
    EXPECT_FALSE(game.Runtime().Prefs().HasKey("GAME_DATA")) << "strictly more than 1 s";
    game.Run("frames 1 0.25");
    const auto saved = GAME::SaveData::GetGameData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ballNewData.ballNew.color, 4);
    EXPECT_NEAR(saved->ballNewData.ballNew.y, -599, 1e-3) << "saved before its fifth move";

    // The save sets the count back to zero and does not carry over the extra quarter second: with
    // 0.25 left over, a save would come within these 59 frames. The three more frames then pass
    // one second.
    game.Run("pref del GAME_DATA\nframes 59");
    EXPECT_FALSE(game.Runtime().Prefs().HasKey("GAME_DATA"));
    game.Frames(3);
    EXPECT_TRUE(game.Runtime().Prefs().HasKey("GAME_DATA"));

    game.Manager().PauseGame();
    game.Run("pref del GAME_DATA\nframes 180");
    EXPECT_FALSE(game.Runtime().Prefs().HasKey("GAME_DATA"));
}

TEST(MovingEgg, SaveAndResumeKeepTheEggTheTimerAndTheShooter) {
    GameSession game;
    ResumeEggGame(game, 4, GAME::BallNewData(20, 300));
    GAME::GameManager& manager = game.Manager();
    manager.StartGame();
    game.Frames(60);
    manager.SaveGameData();
    // No frame runs between the save, this dump and InitData, so the two dumps can be compared for
    // exact equality.
    json before = game.Dump();
    manager.InitData();
    json after = game.Dump();
    EXPECT_EQ(after["phase"], "READY");
    EXPECT_EQ(after["ballNewTimer"], before["ballNewTimer"]);
    EXPECT_NEAR(after["ballNewTimer"]["time"].get<float>(), 21, 1e-3);
    EXPECT_NEAR(manager.gameBallNew->hourGrass->bottomSprite->FillAmount(), 21.0f / 60, 1e-4);
    EXPECT_TRUE(after["ballNew"].is_null());

    // Now with an egg on screen.
    ResumeEggGame(game, 4, EggAt(50, -200, 4, 200));
    manager.StartGame();
    game.Frames(30);
    manager.SaveGameData();
    before = game.Dump();
    manager.InitData();
    after = game.Dump();
    EXPECT_EQ(after["ballNew"], before["ballNew"]);
    EXPECT_EQ(after["ballNewTimer"], before["ballNewTimer"]);
    EXPECT_EQ(after["shooter"], before["shooter"]);
    EXPECT_EQ(after["numberBallColor"], 4);
}

TEST(MovingEgg, TheEggClimbsAtFortyFiveDegreesAndBouncesPastTheSides) {
    GameSession game;
    ResumeEggGame(game, 4, EggAt(0, 1, 4, 300));  // 1 unit along each axis per sub-step
    engine::Node& egg = *Layer(game).GetBallNewNode();
    const float side = egg.FindComponent<GAME::BallNew>()->GetAddX();
    // At 300 units a second each frame has five sub-steps of one unit. From 250.5 the 12th reaches
    // 262.5 and the 13th 263.5, which turns the egg; two steps back give 261.5. The climb goes on
    // unbroken, so y is 15. Multiplying by side makes the numbers hold for either starting
    // direction.
    egg.SetLocalPosition({side * 250.5f, 0, 0});
    game.Frames(3);  // the 13th sub-step passes 263, the two after it come back
    EXPECT_NEAR(egg.LocalPosition().x, side * 261.5f, 1e-3);
    EXPECT_NEAR(egg.LocalPosition().y, 15, 1e-3);
    EXPECT_EQ(egg.FindComponent<GAME::BallNew>()->GetAddX(), -side);
}

// The game has ended and its save is deleted: an egg still climbing must not bring either back.
TEST(MovingEgg, AnEggThatEscapesAfterGameOverOnlyLeaves) {
    GameSession game;
    ResumeEggGame(game, 4, EggAt(0, 900, 4, 300), 7);
    game.Manager().StartGame();
    game.Manager().GameOver();
    ASSERT_FALSE(game.Runtime().Prefs().HasKey("GAME_DATA"));
    game.Frames(10);
    EXPECT_FALSE(game.Dump()["ballNew"].is_null()) << "it keeps climbing after game over";
    // The 25 frames in all would carry the egg to 1025, past the height where it leaves.
    game.Frames(15);
    const json d = game.Dump();
    EXPECT_TRUE(d["ballNew"].is_null());
    EXPECT_EQ(Layer(game).GetNode().ChildCount(), 0u);
    EXPECT_FALSE(d["prefs"].contains("GAME_DATA"));
    // In READY or PAUSE the same escape would give 5 colours and a shot count of 0; after game
    // over both keep their loaded values.
    EXPECT_EQ(d["numberBallColor"], 4);
    EXPECT_EQ(d["countShoot"], 7);
}
