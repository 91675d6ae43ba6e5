/*
 * Turns menu clicks into calls on the scene controller: play sets the normal game type before
 * ShowGame, while challenge leaves the type alone and opens the ranking.
 */
#include "screens/GameMenu.h"

#include "core/GameManager.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "screens/Game.h"
#include "screens/GameMenuChallenge.h"

namespace GAME {

void GameMenu::Init(Game& game_) {
    SwitchesView::Init(game_);
    gameMenuChallenge->Init(game_);
}

void GameMenu::OnPlayClick() {
    PlayClick();
    gameManager->SetGameTypeNormal();
    game->ShowGame();
}

void GameMenu::OnChallengeClick() {
    PlayClick();
    game->ShowRankForm();
}

void GameMenu::OnPressBack() {
    GetRuntime().GetPlatform().Quit();
}

}  // namespace GAME
