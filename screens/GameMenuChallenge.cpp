/*
 * Fills the menu's strip from the stored board or the server. Refresh first resets the items, then
 * Load chooses between Show and Fetch, and a readable answer is stored with its time so that later
 * refreshes can do without the server. Nothing is loaded before Init has supplied the game and API
 * pointers.
 */
#include "screens/GameMenuChallenge.h"

#include <algorithm>

#include "engine/JsonReader.h"
#include "leaderboard/APIInitialization.h"
#include "leaderboard/RankAPI.h"
#include "persistence/Constant.h"
#include "persistence/SaveData.h"
#include "platform/Utils.h"
#include "screens/ChallengeItem.h"
#include "screens/Game.h"

namespace GAME {

void GameMenuChallenge::Init(Game& game_) {
    game = &game_;
    apiInitialization = game_.apiInitialization;
    for (ChallengeItem* item : challengeItems)
        item->Init(game_);
    // Set before Refresh, which loads only when the flag is up; an OnEnabled that comes before
    // Init just resets the items.
    isInitSuccess = true;
    Refresh();
}

void GameMenuChallenge::OnEnabled() {
    Refresh();
}

void GameMenuChallenge::Refresh() {
    for (ChallengeItem* item : challengeItems)
        item->Reset();
    if (isInitSuccess)
        Load();
}

void GameMenuChallenge::Load() {
    const int age = TROX::Utils::GetCurrentTimeStamp() - SaveData::GetTimeGetTopChallenge();
    // A copy fetched 1000 seconds ago is shown as it is; at 1800 seconds, or with no copy stored,
    // the strip fetches.
    if (age < CACHE_SECONDS) {
        if (const auto cached = SaveData::GetTop()) {
            Show(*cached);
            return;
        }
    }
    Fetch();
}

void GameMenuChallenge::Fetch() {
    RequestParams params;
    params.Add("device_id", SaveData::GetDeviceId()).Add("game_name", Constant::GAME_NAME);
    // Both callbacks hold a weak handle, since the answer may come after the strip is gone.
    apiInitialization->GetTop(
        params,
        [self = Weak<GameMenuChallenge>()](const std::string& answer) {
            if (GameMenuChallenge* strip = self.Get())
                strip->OnFetched(answer);
        },
        [self = Weak<GameMenuChallenge>()](const std::string&) {
            GameMenuChallenge* strip = self.Get();
            if (!strip)
                return;
            strip->game->HideLoadingNode();
            if (const auto cached = SaveData::GetTop())
                strip->Show(*cached);
        });
}

void GameMenuChallenge::OnFetched(const std::string& answer) {
    game->HideLoadingNode();
    // An answer that cannot be read keeps the placeholders, and the old copy stays the cache.
    const auto api = engine::JsonReader::Parse<RankAPI>(answer);
    if (!api)
        return;
    SaveData::SetTimeGetTopChallenge(TROX::Utils::GetCurrentTimeStamp());
    SaveData::SetTop(api->DATA);
    Show(api->DATA);
}

void GameMenuChallenge::Show(const RankData& board) {
    // With 5 items and 3 entries only the first 3 are set; the other 2 stay as Reset left them.
    const std::size_t n = std::min(challengeItems.size(), board.TOP_TODAY.size());
    for (std::size_t i = 0; i < n; ++i)
        challengeItems[i]->SetData(board.TOP_TODAY[i]);
}

}  // namespace GAME
