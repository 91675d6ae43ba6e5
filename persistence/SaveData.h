#pragma once

#include <optional>
#include <string>

#include "leaderboard/RankData.h"
#include "persistence/GameSaveData.h"

namespace GAME {

// The game's facade over the preference store: one getter and setter per value. Every setter
// is committed to disk before it returns.
class SaveData {
  public:
    static bool IsSound();
    static void SetSound(bool on);
    static bool IsMusic();
    static void SetMusic(bool on);
    static int GetHighScore();
    static void SetHightScore(int score);
    static int GetLastScore();
    static void SetLastScore(int score);
    static void ResetLastScore();
    static int GetCountMatch();
    static void SetCountMatch(int count);
    static int GetTimeRevive();
    static void SetTimeRevive(int timeStamp);
    // The player's identity on the leaderboard: made (a version 4 UUID) and stored on first use.
    static std::string GetDeviceId();
    static void SetDeviceId(const std::string& deviceId);
    static bool IsUpdateNickName();
    static void SetUpdateNickName(bool offered);
    static bool IsAimTutorialDone();
    static void SetAimTutorialDone();
    static std::optional<RankData> GetTop();
    static void SetTop(const RankData& top);
    static int GetTimeGetTopChallenge();
    static void SetTimeGetTopChallenge(int timeStamp);
    // None when the key is absent or empty, or its text cannot be read; the text stays stored.
    static std::optional<GameSaveData> GetGameData();
    static void SetGameData(const GameSaveData& data);
    static void ResetSaveData();
    // The JSON text SetGameData stores for the record.
    static const std::string& GameDataJson(const GameSaveData& data);

    static std::string NewDeviceId();
};

}  // namespace GAME
