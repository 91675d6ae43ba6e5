/*
 * Copies the controller's pointers in Init, which must run before PlayClick or Tracking, as both
 * go through them.
 */
#include "screens/GameView.h"

#include "core/Music.h"
#include "engine/Node.h"
#include "screens/Game.h"

namespace GAME {

void GameView::Init(Game& game_) {
    game = &game_;
    gameManager = game_.gameManager;
    music = game_.music;
}

void GameView::Hide() {
    GetNode().SetActiveFlag(false);
}

void GameView::PlayClick() {
    music->PlayButton();
}

PlayerTracking& GameView::Tracking() {
    return *game->playerTracking;
}

}  // namespace GAME
