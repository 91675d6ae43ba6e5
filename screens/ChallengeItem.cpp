/*
 * Fills the row from a leaderboard entry and keeps that entry for the tap, which turns it into a
 * challenge. Init leaves the row empty, so a tap before SetData only plays the click.
 */
#include "screens/ChallengeItem.h"

#include "core/GameManager.h"
#include "platform/Logger.h"
#include "platform/Utils.h"
#include "screens/Game.h"

namespace GAME {

void ChallengeItem::Init(Game& game_) {
    RankRow::Init(game_);
    Reset();
}

void ChallengeItem::SetData(const RankDataItem& entry) {
    data = entry;
    ShowRank(entry.rank);
    ShowTexts(entry.NICKNAME, TROX::Utils::NumberWithCommas(entry.TODAY));
}

void ChallengeItem::Reset() {
    data.reset();
    ShowRank(UNKNOWN_RANK);
    ShowTexts("???", "???");
}

void ChallengeItem::OnClick() {
    PlayClick();
    if (!data)
        return;
    const std::optional<int> score = ParseScore(data->TODAY);
    if (!score) {
        TROX::Logger::Error("The string is not a valid number.");
        return;
    }
    // Must come before ShowGame, which can activate the game's node within the call.
    gameManager->SetGameTypeChallenge({data->rank, data->NICKNAME, *score});
    game->ShowGame();
}

}  // namespace GAME
