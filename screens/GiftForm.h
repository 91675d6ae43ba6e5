#pragma once

#include "screens/GameView.h"

namespace GAME {

// The gift offer a while into a game: claim it with a rewarded ad, take it free with an
// interstitial, or close. Neither choice grants anything in the game yet; it is an ad slot.
// It has no back action of its own, so the back action waits until the player chooses.
class GiftForm : public GameView {
  public:
    void onClaimClick();
    void onFreeGiftClick();
    void onCloseClick();
};

}  // namespace GAME
