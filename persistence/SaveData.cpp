/*
 * Maps each remembered value to a preference key: flags and numbers go through PrefManager as
 * integers, while the board and the unfinished game are stored as JSON text. The getters supply
 * the default for a missing key, so deleting a key is how a value is reset. The device id is the
 * exception among the getters, since reading it may also create and store it.
 */
#include "persistence/SaveData.h"

#include <array>
#include <cstdint>

#include "engine/JsonReader.h"
#include "engine/JsonWriter.h"
#include "engine/Runtime.h"
#include "persistence/Constant.h"
#include "platform/PrefManager.h"

namespace GAME {

using TROX::PrefManager;

namespace {

// Saving happens after every move: one writer keeps its buffer between saves.
engine::JsonWriter& SaveWriter() {
    static engine::JsonWriter writer;
    return writer;
}

// Absent and empty text both give none without reaching the parser; text that cannot be parsed
// gives none as well. The stored text is left untouched.
template <class Record>
std::optional<Record> ReadJsonPref(std::string_view key) {
    const std::string* text = engine::Runtime::Current().Prefs().FindString(key);
    if (!text || text->empty())
        return std::nullopt;
    return engine::JsonReader::Parse<Record>(*text);
}

}  // namespace

bool SaveData::IsSound() {
    // Sound is on until it is switched off, because a missing key reads as 1. Only 1 counts as on:
    // a stored 0 or 2 reads as off.
    return PrefManager::GetInt(Constant::SAVE_SOUND, 1) == 1;
}
void SaveData::SetSound(bool on) {
    PrefManager::SetInt(Constant::SAVE_SOUND, on ? 1 : 0);
}
bool SaveData::IsMusic() {
    return PrefManager::GetInt(Constant::SAVE_MUSIC, 1) == 1;
}
void SaveData::SetMusic(bool on) {
    PrefManager::SetInt(Constant::SAVE_MUSIC, on ? 1 : 0);
}

int SaveData::GetHighScore() {
    return PrefManager::GetInt(Constant::SAVE_HIGH_SCORE, 0);
}
void SaveData::SetHightScore(int score) {
    PrefManager::SetInt(Constant::SAVE_HIGH_SCORE, score);
}

int SaveData::GetLastScore() {
    return PrefManager::GetInt(Constant::SAVE_LAST_SCORE, 0);
}
void SaveData::SetLastScore(int score) {
    PrefManager::SetInt(Constant::SAVE_LAST_SCORE, score);
}
void SaveData::ResetLastScore() {
    // With the key gone, GetLastScore returns its default of 0.
    PrefManager::DeleteKey(Constant::SAVE_LAST_SCORE);
}

int SaveData::GetCountMatch() {
    return PrefManager::GetInt(Constant::SAVE_COUNT_MATCH, 0);
}
void SaveData::SetCountMatch(int count) {
    PrefManager::SetInt(Constant::SAVE_COUNT_MATCH, count);
}

int SaveData::GetTimeRevive() {
    return PrefManager::GetInt(Constant::SAVE_TIME_REVIVE, 0);
}
void SaveData::SetTimeRevive(int timeStamp) {
    PrefManager::SetInt(Constant::SAVE_TIME_REVIVE, timeStamp);
}

std::string SaveData::GetDeviceId() {
    std::string id = PrefManager::GetString(Constant::SAVE_DEVICE_ID, "");
    // A stored empty string counts as no id. The new id is stored before it is returned, so later
    // calls give the same one.
    if (id.empty()) {
        id = NewDeviceId();
        SetDeviceId(id);
    }
    return id;
}

void SaveData::SetDeviceId(const std::string& deviceId) {
    PrefManager::SetString(Constant::SAVE_DEVICE_ID, deviceId);
}

std::string SaveData::NewDeviceId() {
    std::array<std::uint8_t, 16> bytes{};
    engine::Runtime::Current().GetSecureRandom().Fill(bytes.data(), bytes.size());
    // The high half of the byte becomes 4 and the low half stays random: 0xAB turns into 0x4B, so
    // the third group starts with '4'.
    bytes[6] = std::uint8_t((bytes[6] & 0x0F) | 0x40);  // version 4
    // The top two bits become 10 and six stay random: 0xFF turns into 0xBF, so the fourth group
    // starts with 8, 9, a or b.
    bytes[8] = std::uint8_t((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits: 32 digits and 4
        // dashes fill the 36 reserved characters.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            out += '-';
        out += HEX[bytes[i] >> 4];
        out += HEX[bytes[i] & 15];
    }
    return out;
}

bool SaveData::IsUpdateNickName() {
    // A missing key reads as 0, so the flag starts out false.
    return PrefManager::GetInt(Constant::SAVE_UPDATE_NICK_NAME, 0) == 1;
}
void SaveData::SetUpdateNickName(bool offered) {
    PrefManager::SetInt(Constant::SAVE_UPDATE_NICK_NAME, offered ? 1 : 0);
}

bool SaveData::IsAimTutorialDone() {
    return PrefManager::GetInt(Constant::SAVE_AIM_TUTORIAL, 0) == 1;
}
void SaveData::SetAimTutorialDone() {
    PrefManager::SetInt(Constant::SAVE_AIM_TUTORIAL, 1);
}

std::optional<RankData> SaveData::GetTop() {
    return ReadJsonPref<RankData>(Constant::SAVE_TOP);
}

void SaveData::SetTop(const RankData& top) {
    // Uses a writer of its own, which leaves the text last returned by GameDataJson intact.
    engine::JsonWriter writer;
    PrefManager::SetString(Constant::SAVE_TOP, writer.Write(top));
}

int SaveData::GetTimeGetTopChallenge() {
    return PrefManager::GetInt(Constant::SAVE_TIME_GET_TOP_CHALLENGE, 0);
}
void SaveData::SetTimeGetTopChallenge(int timeStamp) {
    PrefManager::SetInt(Constant::SAVE_TIME_GET_TOP_CHALLENGE, timeStamp);
}

std::optional<GameSaveData> SaveData::GetGameData() {
    return ReadJsonPref<GameSaveData>(Constant::SAVE_GAME_DATA);
}

// The returned reference points into the shared writer, so the next call may replace the text.
// Copy it to keep it longer.
const std::string& SaveData::GameDataJson(const GameSaveData& data) {
    return SaveWriter().Write(data);
}

void SaveData::SetGameData(const GameSaveData& data) {
    PrefManager::SetString(Constant::SAVE_GAME_DATA, GameDataJson(data));
}

void SaveData::ResetSaveData() {
    // After this GetGameData gives none, as if no game had been saved.
    PrefManager::DeleteKey(Constant::SAVE_GAME_DATA);
}

}  // namespace GAME
