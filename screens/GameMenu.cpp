#include "screens/GameMenu.h"

#include "core/GameManager.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "screens/Game.h"

namespace GAME {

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
