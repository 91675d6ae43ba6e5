#pragma once

#include "screens/GameView.h"

namespace engine {
class Node;
}

namespace GAME {

// Base of the menu and the pause form, which both carry the music, sound and rate buttons. A
// switch button shows an on face or an off face; a press flips the face and the switch.
class SwitchesView : public GameView {
  public:
    // Set in the scene.
    engine::Node* soundOnNode = nullptr;
    engine::Node* soundOffNode = nullptr;
    engine::Node* musicOnNode = nullptr;
    engine::Node* musicOffNode = nullptr;

    void OnMusicClick();
    void OnSoundClick();
    void OnRateClick();

  protected:
    // The stored choices, read at every showing: the other view may have changed them.
    void OnEnabled() override;

  private:
    static void ShowFaces(engine::Node* onNode, engine::Node* offNode, bool on);
};

}  // namespace GAME
