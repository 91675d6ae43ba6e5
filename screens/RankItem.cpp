#include "screens/RankItem.h"

#include <string>

#include "core/GameManager.h"
#include "engine/Node.h"
#include "platform/Utils.h"
#include "screens/Game.h"
#include "screens/GameOverForm.h"
#include "screens/RankForm.h"

namespace GAME {

void RankItem::Init(Game& game_, int rank, std::string_view name, int score) {
    RankRow::Init(game_);
    data = {rank, std::string(name), score};
    ShowRank(rank);
    ShowTexts(name, TROX::Utils::NumberWithCommas(score));
}

void RankItem::OnChallengeClick() {
    PlayClick();
    // From the game over form the game screen already shows, and only a new start picks up
    // the target; from the menu the screen starts the game itself as it opens.
    const bool screenShown = game->IsGameScreenVisible();
    gameManager->SetGameTypeChallenge(data);
    game->ShowGame();
    if (screenShown)
        gameManager->InitData();
    game->rankForm->GetNode().SetActiveFlag(false);
    game->gameOverForm->GetNode().SetActiveFlag(false);
}

}  // namespace GAME
