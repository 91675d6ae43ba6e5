#pragma once

#include "screens/GameView.h"

namespace engine {
class TextInput;
}

namespace GAME {

class APIInitialization;
class GoogleAdsNaiveItem;
class RankForm;

// The nickname the leaderboard shows for this device: typed in, sent, and the ranking reloaded
// to show it.
class UpdateNickNameForm : public GameView {
  public:
    // Set in the scene.
    engine::TextInput* nickNameInputField = nullptr;
    GoogleAdsNaiveItem* googleAdsNaiveItem = nullptr;

    void Init(Game& game) override;
    void OnConfirmClick();
    void OnCloseClick();
    void OnPressBack() override;

  protected:
    void OnEnabled() override;

  private:
    RankForm* rankForm = nullptr;
    APIInitialization* apiInitialization = nullptr;
};

}  // namespace GAME
