#include "screens/Game.h"

#include "core/GameManager.h"
#include "engine/Node.h"
#include "persistence/Constant.h"
#include "platform/PrefManager.h"

namespace GAME {

void Game::Start() {
    gameManager->Init(*this);
}

void Game::ShowGame() {
    ShowGameNow();
}

void Game::ShowGameNow() {
    gameManager->GetNode().SetActive(true);
    if (menuNode)
        menuNode->SetActive(false);
    InitShowBanner();
}

void Game::ShowMenu() {
    ShowMenuNow();
}

void Game::ShowMenuNow() {
    gameManager->GetNode().SetActive(false);
    if (menuNode)
        menuNode->SetActive(true);
    InitShowBanner();
}

bool Game::IsGameScreenVisible() const {
    return gameManager->GetNode().ActiveInHierarchy();
}

void Game::ShowPauseForm() {}
void Game::ShowReviveForm() {}
void Game::ShowGameOverForm() {}
void Game::ShowGiftForm() {}
void Game::InitShowBanner() {}

void Game::AddNumberPlayGame() {
    TROX::PrefManager::SetInt(Constant::NUMBER_PLAYGAME, GetNumberPlayGame() + 1);
}

int Game::GetNumberPlayGame() {
    return TROX::PrefManager::GetInt(Constant::NUMBER_PLAYGAME, 0);
}

}  // namespace GAME
