/*
 * Tests the game manager over whole games: starting, resuming a save, changing phase, ending, and
 * playing a challenge. The first frame of a session reads the GAME_DATA pref and either resumes
 * that game in READY or drops a new field in PREPARING, so tests of saved texts store them before
 * running a frame. Later steps call the manager directly and compare its phase, field, counters
 * and prefs through the JSON dump. Small builders assemble save texts, both ones that must load
 * and ones that must be turned down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FieldFixture.h"
#include "core/GameBallShoot.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "engine/Node.h"
#include "persistence/SaveData.h"
#include "support/GameSession.h"

using field_testing::Has;
using nlohmann::json;
using testing_support::GameSession;

namespace {

// A game of five colours saved in the middle of play: two field balls, a bomb in the launcher,
// a moving ball at (120, 300).
const char* SAVED_GAME =
    R"({"ballData":{"balls":[{"type":"NORMAL","color":4,"numberSpawn":6,"position":{"x":32.5,"y":207}},)"
    R"({"type":"X3","color":1,"numberSpawn":-1,"position":{"x":-32.5,"y":150}}],)"
    R"("revive":false,"up":false,"targetUp":0,"numberSpawn":7,"timeGameOver":0,"listBonus":["UP"]},)"
    R"("ballNewData":{"time":12.5,"speed":200,"ballNew":{"x":120,"y":300,"color":5}},)"
    R"("ballShootData":{"ballShoot":{"type":"BOM","color":2},"ballNext":{"type":"X2","color":3}},)"
    R"("infoData":{"score":4321,"countShoot":12,"countCombo":2},"numberBallColor":5})";

TEST(Orchestrator, ANewGameFillsSevenLinesThatDropIntoReady) {
    GameSession game;
    game.Frames(1);
    json d = game.Dump();
    EXPECT_EQ(d["phase"], "PREPARING");
    EXPECT_EQ(d["mode"], "NORMAL");
    EXPECT_EQ(d["numberBallColor"], 3);
    // Lines of 8 and 9 balls take turns, four of the first and three of the second. That makes 59,
    // the count by which later tests recognise a new field.
    EXPECT_EQ(d["balls"].size(), 8u + 9 + 8 + 9 + 8 + 9 + 8);
    EXPECT_FALSE(d["shooter"]["current"].is_null());
    EXPECT_FALSE(d["shooter"]["next"].is_null());
    EXPECT_TRUE(Has(d["sounds"], "PlayStartGame"));
    EXPECT_FALSE(game.Runtime().Prefs().HasKey("GAME_DATA")) << "nothing is saved before a shot";

    game.Frames(40);
    d = game.Dump();
    EXPECT_EQ(d["phase"], "READY");
    EXPECT_TRUE(Has(d["decorations"], "tapToPlay"));
    float lowest = 1e9f, highest = -1e9f;
    for (const json& ball : d["balls"]) {
        lowest = std::min(lowest, ball["y"].get<float>());
        highest = std::max(highest, ball["y"].get<float>());
    }
    EXPECT_FLOAT_EQ(lowest, 150);
    // Seven lines have six gaps of 57 between them, so the top one comes to rest at 150 + 342 =
    // 492.
    EXPECT_FLOAT_EQ(highest, 150 + 6 * 57);
}

TEST(Orchestrator, ASavedGameResumesInReadyAsItWasSaved) {
    GameSession game;
    // The text has to be in the prefs before the first frame, because that frame chooses between
    // resuming and starting anew.
    game.Run(std::string("pref set GAME_DATA string ") + SAVED_GAME + "\nframes 1");
    const json d = game.Dump();
    EXPECT_EQ(d["phase"], "READY");
    EXPECT_EQ(d["numberBallColor"], 5);
    EXPECT_EQ(d["score"], 4321);
    EXPECT_EQ(d["countShoot"], 12);
    EXPECT_EQ(d["countCombo"], 2);
    ASSERT_EQ(d["balls"].size(), 2u);
    EXPECT_EQ(d["balls"][0]["color"], 4);  // restored in the saved list's order
    EXPECT_EQ(d["balls"][1]["type"], "X3");
    EXPECT_EQ(d["balls"][1]["numberSpawn"], -1);
    EXPECT_EQ(d["field"]["numberSpawn"], 7);
    EXPECT_EQ(d["field"]["listBonus"], json::array({"UP"}));
    EXPECT_EQ(d["shooter"]["current"], (json{{"color", 2}, {"type", "BOM"}}));
    EXPECT_EQ(d["shooter"]["next"], (json{{"color", 3}, {"type", "X2"}}));
    EXPECT_EQ(d["ballNew"]["x"], 120.0);
    EXPECT_EQ(d["ballNew"]["y"], 300.0);
    EXPECT_EQ(d["ballNew"]["color"], 5);
    EXPECT_EQ(d["ballNewTimer"]["time"], 12.5);
    EXPECT_TRUE(Has(d["decorations"], "tapToPlay"));
    EXPECT_FLOAT_EQ(game.Manager().gameBallShoot->GetBallNextNode()->LocalScale().x, 1.1f);
}

// A saved game of three colours whose field holds the given balls and whose counters are given.
std::string SavedField(const std::string& balls, const std::string& info = R"("score":10)") {
    // The moving ball and the launcher are left out on purpose or not at all needed: the
    // full-field test resumes a text built here, so their absence is not what makes the broken
    // ones fail.
    return R"({"ballData":{"balls":[)" + balls + R"(],"numberSpawn":7},"infoData":{)" + info +
           R"(},"numberBallColor":3})";
}

std::string Egg(float x, float y) {
    // std::to_string writes plain decimals without an exponent, so even 1e30 becomes a long but
    // valid JSON number and reaches the position check instead of failing in the parser.
    return R"({"type":"NORMAL","color":1,"numberSpawn":6,"position":{"x":)" + std::to_string(x) +
           R"(,"y":)" + std::to_string(y) + "}}";
}

// Balls on distinct slots of the lattice, line after line upward from y = 150.
std::string Eggs(int count) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        // Each line has 17 slots, from -260 to 260 in steps of 32.5. Ball 20, for example, is in
        // column 3 of the second line, at x = (3 - 8) * 32.5 = -162.5 and y = 207.
        list += (i ? "," : "") + Egg(float(i % 17 - 8) * 32.5f, 150 + float(i / 17) * 57);
    }
    return list;
}

}  // namespace

TEST(Orchestrator, UnusableSavedGamesStartANewGameAndStayStored) {
    // Each text breaks one kind of rule: syntax, the type of a field, the range of colours,
    // nesting depth, the lattice or a counter. In the lattice cases x = 10 is no multiple of 32.5,
    // y = 180 lies 30 above a line where the spacing is 57, two balls share one slot, and a ball
    // stands 40 lines above another.
    const std::string broken[] = {
        "{this is not json",
        R"({"ballData":"a field"})",
        R"({"numberBallColor":9,"ballData":{"balls":[]}})",
        R"({"numberBallColor":3,"ballData":{"balls":[{"color":9,"position":{"x":0,"y":0}}]}})",
        // nested far too deep for any record
        R"({"ballData":{"listBonus":)" + std::string(100000, '[') + std::string(100000, ']') + "}}",
        // more balls than the field has slots, and balls off its slots
        SavedField(Eggs(10000)),
        SavedField(Egg(10, 150)),
        SavedField(Egg(32.5f, 150) + "," + Egg(-32.5f, 180)),
        SavedField(Egg(32.5f, 150) + "," + Egg(32.5f, 150)),
        SavedField(Egg(0, 150) + "," + Egg(0, 150 + 40 * 57)),
        SavedField(Egg(0, 1e30f)),
        // counters out of their range
        SavedField(Egg(0, 150), R"("score":-1)"),
        SavedField(Egg(0, 150), R"("countShoot":-1)"),
        SavedField(Egg(0, 150), R"("countCombo":9)"),
        SavedField(Egg(0, 150), R"("countCombo":-2147483648)"),
        R"({"ballData":{"numberSpawn":-1},"numberBallColor":3})",
    };
    // Every text gets a session of its own, since the choice to resume is made on the first frame
    // and a game already running would hide the result.
    for (const std::string& text : broken) {
        GameSession game;
        game.Run(std::string("pref set GAME_DATA string ") + text + "\nframes 1");
        const json d = game.Dump();
        // One of the texts is over 200,000 characters long, so failure messages show just its
        // beginning.
        const std::string shown = text.substr(0, 200);
        EXPECT_EQ(d["phase"], "PREPARING") << shown;
        // Colour count and field size together show that nothing of the bad save was taken over,
        // not even the parts that could be read.
        EXPECT_EQ(d["balls"].size(), 59u) << shown;
        EXPECT_EQ(d["numberBallColor"], 3) << shown;
        EXPECT_EQ(d["prefs"]["GAME_DATA"], text) << "kept until a save overwrites it";
    }
}

TEST(Orchestrator, AFullFieldAndCountersAtTheirLimitsResumeAndHoldThere) {
    GameSession game;
    // 216 balls: as many as a saved field may hold.
    game.Run("pref set GAME_DATA string " +
             SavedField(Eggs(17 * 12 + 12), R"("score":2147483640,"countShoot":2147483647)") +
             "\nframes 1");
    ASSERT_EQ(game.Dump()["phase"], "READY");
    GAME::GameInfo& info = *game.Manager().gameInfo;
    // The score is 7 below the largest int, so adding 100 would overflow; it has to stop at
    // 2147483647, and the stored high score with it. The shot count is already at that limit and
    // must stay there.
    info.AddScore(100);
    info.AddCountShoot();
    EXPECT_EQ(info.GetScore(), 2147483647);
    EXPECT_EQ(info.GetCountShoot(), 2147483647);
    EXPECT_EQ(game.Runtime().Prefs().GetInt("HIGH_SCORE"), 2147483647);
}

TEST(Orchestrator, TheFirstShotOfAGameSavesItAndStartsPlay) {
    GameSession game;
    game.Frames(40);
    game.Manager().StartGame();
    const json d = game.Dump();
    EXPECT_EQ(d["phase"], "PLAY");
    EXPECT_FALSE(Has(d["decorations"], "tapToPlay"));
    // Reads the stored record back instead of looking at the running game, so it shows what a
    // later session would resume.
    const auto saved = GAME::SaveData::GetGameData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ballData.balls.size(), 59u);
    EXPECT_EQ(saved->numberBallColor, 3);
    // Saved last child first.
    const json& lastChild = d["balls"][d["balls"].size() - 1];
    // Since a resume restores balls in the list's order, one save and resume turns the child order
    // round. Code that depends on child order sees the field reversed afterwards.
    EXPECT_FLOAT_EQ(saved->ballData.balls[0].position.x, lastChild["x"].get<float>());
    EXPECT_FLOAT_EQ(saved->ballData.balls[0].position.y, lastChild["y"].get<float>());
}

TEST(Orchestrator, GameOverDeletesTheSaveFirstAndShowsTheFormLater) {
    // Declared first so that it outlives the session, whose teardown still logs.
    std::vector<std::string> log;
    GameSession game;
    game.Runtime().GetLog().AddListener(
        [&](engine::Log::Level, std::string_view line) { log.emplace_back(line); });
    game.Frames(40);
    game.Manager().StartGame();
    game.Run("dump");  // empties the sound journal
    // The save has to be gone as soon as this returns, without waiting for a frame or for the
    // form, so that quitting in between cannot bring the finished game back.
    game.Manager().GameOver();
    json d = game.Dump();
    EXPECT_FALSE(d["prefs"].contains("GAME_DATA"));
    EXPECT_EQ(d["phase"], "GAME_OVER");
    EXPECT_TRUE(d["balls"].empty());
    EXPECT_TRUE(d["shooter"]["current"].is_null());
    EXPECT_TRUE(Has(d["sounds"], "PlayGameOver"));
    EXPECT_EQ(d["prefs"]["NUMBER_PLAYGAME"], 1);

    // Searches the whole log since the listener was added, so the negative check below also proves
    // that no earlier step asked for the interstitial.
    auto asked = [&] {
        return std::any_of(log.begin(), log.end(), [](const std::string& line) {
            return line.find("ShowInterstitial") != std::string::npos;
        });
    };
    // 89 frames are just under 1.5 seconds and the 90th completes them, which pins the delay to a
    // single frame.
    game.Frames(89);
    EXPECT_FALSE(asked());
    game.Frames(1);
    EXPECT_TRUE(asked()) << "the form and its interstitial come 1.5 s after game over";
}

TEST(Orchestrator, AChallengeAlwaysStartsANewFieldAndPlainPlayKeepsTheSave) {
    GameSession game;
    game.Run(std::string("pref set GAME_DATA string ") + SAVED_GAME + "\nframes 1");
    GAME::GameManager& manager = game.Manager();

    manager.SetGameTypeNormal();
    manager.InitData();
    EXPECT_EQ(game.Dump()["phase"], "READY") << "the play button resumes the unfinished game";

    // Choosing a challenge deletes the save at once, before InitData runs, so InitData finds
    // nothing to resume. The colour count of 3 below, where the save had 5, confirms the new
    // start.
    manager.SetGameTypeChallenge({4, "Rex", 3000});
    EXPECT_FALSE(game.Runtime().Prefs().HasKey("GAME_DATA"));
    manager.InitData();
    const json d = game.Dump();
    EXPECT_EQ(d["phase"], "PREPARING");
    EXPECT_EQ(d["mode"], "CHALLENGE");
    EXPECT_EQ(d["challenge"], (json{{"rank", 4}, {"name", "Rex"}, {"score", 3000}}));
    EXPECT_EQ(d["numberBallColor"], 3);
}

TEST(Orchestrator, AChallengeIsWonOnlyAboveTheTargetScore) {
    struct Case {
        int score;
        const char* banner;
    };
    // The target itself is not enough: 3000 against 3000 fails and 3001 wins.
    for (const Case c : {Case{3000, "challengeFailure"}, Case{3001, "challengeCompleted"},
                         Case{10, "challengeFailure"}}) {
        GameSession game;
        game.Frames(1);
        // The session's first frame has already set up a normal game, so the mode is changed after
        // it and InitData builds the field again for the challenge.
        game.Manager().SetGameTypeChallenge({1, "Rex", 3000});
        game.Manager().InitData();
        game.Frames(40);
        game.Manager().StartGame();
        // Set after StartGame and right before the end, so that the comparison sees exactly this
        // score.
        game.Manager().gameInfo->score = c.score;
        game.Manager().GameOver();
        const json decorations = game.Dump()["decorations"];
        EXPECT_TRUE(Has(decorations, c.banner)) << c.score;
        // A single decoration means that the two banners do not appear together and that no start
        // prompt is left over.
        EXPECT_EQ(decorations.size(), 1u) << c.score;
    }
}

TEST(Orchestrator, PhaseOperationsMoveThroughTheirPhases) {
    GameSession game;
    game.Frames(40);
    GAME::GameManager& manager = game.Manager();
    manager.StartGame();
    manager.PauseGame();
    EXPECT_EQ(game.Dump()["phase"], "PAUSE");
    manager.ResumeGame();
    json d = game.Dump();
    EXPECT_EQ(d["phase"], "PLAY");
    EXPECT_FALSE(Has(d["decorations"], "tapToPlay"));
    // Going back to READY from play shows the start prompt again, whereas resuming from a pause
    // leaves it hidden.
    manager.ReadyGame();
    EXPECT_TRUE(Has(game.Dump()["decorations"], "tapToPlay"));

    manager.AddNumberBallColor();
    EXPECT_EQ(GAME::SaveData::GetGameData()->numberBallColor, 4) << "a new colour is saved";

    // Reset leaves an empty STOP state and does not deal a new field. The colour count returns to
    // 3 although it was just raised to 4.
    manager.Reset();
    d = game.Dump();
    EXPECT_EQ(d["phase"], "STOP");
    EXPECT_TRUE(d["balls"].empty());
    EXPECT_EQ(d["numberBallColor"], 3);
    EXPECT_TRUE(d["shooter"]["current"].is_null());
}
