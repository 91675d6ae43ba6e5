/*
 * Checks how SaveData keeps settings, scores, the saved game, the device id and the cached board
 * in the runtime's preferences. Each test creates a HeadlessRuntime before it touches SaveData,
 * whose static functions work on that runtime's preferences. Setters are checked by reading the
 * raw keys, and getters by planting raw text under them. The saved game and the board are stored
 * as JSON and read back as optionals, which are empty when nothing usable is stored.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/JsonReader.h"
#include "engine/JsonWriter.h"
#include "persistence/SaveData.h"
#include "support/HeadlessRuntime.h"

using namespace GAME;

namespace {

// The fractions used (32.5, 20.25, 12.5) are exact in binary, so they can be compared without a
// tolerance after the round trip. The second ball has the -1 and the negative x, so signs are
// covered too.
GameSaveData SmallGame() {
    BallData field;
    field.balls = {BallDataItem("NORMAL", 2, 6, 32.5f, 492), BallDataItem("X2", 0, -1, -65, 150)};
    field.up = true;
    field.targetUp = 20.25f;
    field.numberSpawn = 7;
    field.listBonus = {"X2", "UP"};
    return GameSaveData(field, InfoData(1200, 14, 2), BallNewData(12.5f, 100),
                        BallShootData("BOM", 1, "NORMAL", 2), 4);
}

}  // namespace

TEST(SaveData, AFreshInstallationHasItsDefaults) {
    testing_support::HeadlessRuntime rt;
    EXPECT_TRUE(SaveData::IsSound());
    EXPECT_TRUE(SaveData::IsMusic());
    EXPECT_EQ(SaveData::GetHighScore(), 0);
    EXPECT_EQ(SaveData::GetLastScore(), 0);
    EXPECT_FALSE(SaveData::GetGameData().has_value());
    EXPECT_FALSE(SaveData::GetTop().has_value());
    EXPECT_FALSE(SaveData::IsUpdateNickName());
    // Stands last, so that it covers all the getters above: a default is returned and not stored.
    EXPECT_TRUE(rt.Runtime().Prefs().All().empty()) << "reading creates nothing";
}

TEST(SaveData, SettersWriteTheKeysTheGameUses) {
    testing_support::HeadlessRuntime rt;
    SaveData::SetSound(false);
    SaveData::SetHightScore(900);
    SaveData::SetLastScore(5000);
    SaveData::SetCountMatch(3);
    SaveData::SetTimeRevive(1798000000);
    SaveData::SetUpdateNickName(true);
    SaveData::SetTimeGetTopChallenge(17);
    const auto& prefs = rt.Runtime().Prefs();
    // The fallback of 1 is the opposite of the value expected, so a key that was never written
    // cannot pass for "off".
    EXPECT_EQ(prefs.GetInt("SOUND", 1), 0);
    EXPECT_EQ(prefs.GetInt("HIGH_SCORE"), 900);
    EXPECT_EQ(prefs.GetInt("LAST_SCORE"), 5000);
    EXPECT_EQ(prefs.GetInt("COUNT_MATCH"), 3);
    EXPECT_EQ(prefs.GetInt("TIME_REVIVE"), 1798000000);
    EXPECT_EQ(prefs.GetInt("UPDATE_NICK_NAME"), 1);
    EXPECT_EQ(prefs.GetInt("TIME_GET_TOP_CHALLENGE"), 17);
    // Resetting removes the key instead of storing 0; the getter then falls back to its default,
    // which is also 0.
    SaveData::ResetLastScore();
    EXPECT_FALSE(prefs.HasKey("LAST_SCORE"));
    EXPECT_EQ(SaveData::GetLastScore(), 0);
    rt.Runtime().Prefs().SetInt("SOUND", 2);  // only exactly 1 means on
    EXPECT_FALSE(SaveData::IsSound());
}

// Compares the whole text, so renaming, moving or adding a saved field fails here and shows that
// the stored format has changed.
TEST(SaveData, TheSavedGameIsWrittenWithKeysInDeclarationOrder) {
    testing_support::HeadlessRuntime rt;
    SaveData::SetGameData(SmallGame());
    // Floats keep a decimal part even when whole (492 is written as 492.0) while integers have
    // none. Fields that SmallGame() leaves alone, such as revive and timeGameOver, are written
    // with their defaults.
    EXPECT_EQ(rt.Runtime().Prefs().GetString("GAME_DATA"),
              R"({"ballData":{"balls":[{"type":"NORMAL","color":2,"numberSpawn":6,)"
              R"("position":{"x":32.5,"y":492.0}},{"type":"X2","color":0,"numberSpawn":-1,)"
              R"("position":{"x":-65.0,"y":150.0}}],"revive":false,"up":true,"targetUp":20.25,)"
              R"("numberSpawn":7,"timeGameOver":0.0,"listBonus":["X2","UP"]},)"
              R"("ballNewData":{"time":12.5,"speed":100.0,"ballNew":{"x":0.0,"y":0.0,"color":0}},)"
              R"("ballShootData":{"ballShoot":{"type":"BOM","color":1},)"
              R"("ballNext":{"type":"NORMAL","color":2}},)"
              R"("infoData":{"score":1200,"countShoot":14,"countCombo":2},"numberBallColor":4})");
    const auto back = SaveData::GetGameData();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ballData.balls[0].position.x, 32.5f);
    EXPECT_EQ(back->ballData.listBonus, (std::vector<std::string>{"X2", "UP"}));
    // A ball that is not set is written as an object of zeros, not left out, and has to read back
    // as null.
    EXPECT_TRUE(back->ballNewData.ballNew.IsNull());
    EXPECT_EQ(back->ballShootData.ballShoot.type, "BOM");
    EXPECT_EQ(back->numberBallColor, 4);
}

TEST(SaveData, ReadingKeepsDefaultsForMissingKeysAndIgnoresUnknownOnes) {
    testing_support::HeadlessRuntime rt;
    // Keys are missing at three levels: in the game, in infoData and in a single ball. The unknown
    // "extra" holds an array inside an object and comes before known keys, so the reader has to
    // skip it whole to find infoData after it.
    rt.Runtime().Prefs().SetString(
        "GAME_DATA", R"({"numberBallColor":5,"extra":{"a":[1,2]},"infoData":{"score":77},)"
                     R"("ballData":{"balls":[{"color":3}]}})");
    const auto game = SaveData::GetGameData();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->numberBallColor, 5);
    EXPECT_EQ(game->infoData.score, 77);
    EXPECT_EQ(game->infoData.countShoot, 0);
    ASSERT_EQ(game->ballData.balls.size(), 1u);
    EXPECT_EQ(game->ballData.balls[0].type, "");
    EXPECT_EQ(game->ballData.balls[0].numberSpawn, 0);
    EXPECT_FALSE(game->ballData.revive);
}

TEST(SaveData, UnreadableTextReadsAsNoneAndStaysStored) {
    testing_support::HeadlessRuntime rt;
    // A hundred thousand open braces: the reader has to give up at some depth, because one that
    // recursed for each level could exhaust the stack.
    const std::string deep = "[" + std::string(100000, '{');
    // Covers broken syntax, a wrong type at the root, in a field and deep inside, JSON null and
    // empty text. One color of the wrong type rejects the whole game; no half-read one is
    // returned.
    for (const std::string text :
         {"{not json", "[1,2,3]", R"({"ballData":5})",
          R"({"ballData":{"balls":[{"color":"red"}]}})", "null", "", deep.c_str()}) {
        rt.Runtime().Prefs().SetString("GAME_DATA", text);
        EXPECT_FALSE(SaveData::GetGameData().has_value()) << text.substr(0, 40);
        // A failed read must not erase or rewrite what is stored.
        EXPECT_EQ(rt.Runtime().Prefs().GetString("GAME_DATA"), text);
    }
    rt.Runtime().Prefs().SetString("TOP", deep);
    EXPECT_FALSE(SaveData::GetTop().has_value()) << "a cached board nested too deep";
}

TEST(SaveData, TheDeviceIdIsAVersion4UuidMadeOnceAndKept) {
    testing_support::HeadlessRuntime rt;
    EXPECT_FALSE(rt.Runtime().Prefs().HasKey("DEVICE_ID"));
    const std::string id = SaveData::GetDeviceId();
    // The fixed 4 is the UUID version digit, and [89ab] allows the four values that the variant
    // bits leave for the first digit of the next group.
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(SaveData::GetDeviceId(), id);
    EXPECT_EQ(rt.Runtime().Prefs().GetString("DEVICE_ID"), id);
    // A fresh id differs, so the equal ids above come from the stored key and not from a generator
    // that repeats itself.
    EXPECT_NE(SaveData::NewDeviceId(), id);
}

TEST(SaveData, TheCachedBoardRoundTrips) {
    testing_support::HeadlessRuntime rt;
    RankData top;
    top.NICKNAME = "Cá Voi \"big\"";
    top.USER_RANK_TODAY = 3;
    RankDataItem entry;
    entry.NICKNAME = "Rex";
    entry.TODAY = "12345";
    entry.rank = 1;
    top.TOP_TODAY = {entry};
    SaveData::SetTop(top);
    const std::string& text = rt.Runtime().Prefs().GetString("TOP");
    // rfind with position 0 can match only at the very start, so this is a prefix test that yields
    // 0 on a match. The accented letter stays as UTF-8, while the quotes are escaped.
    EXPECT_EQ(
        text.rfind(R"({"AVATAR_ID":0,"NICKNAME":"Cá Voi \"big\"","USER_RANK_ALL_TIME":0,)", 0), 0u);
    const auto back = SaveData::GetTop();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->NICKNAME, top.NICKNAME);
    ASSERT_EQ(back->TOP_TODAY.size(), 1u);
    EXPECT_EQ(back->TOP_TODAY[0].TODAY, "12345");
    rt.Runtime().Prefs().SetString("TOP", "{broken");
    EXPECT_FALSE(SaveData::GetTop().has_value());
}
