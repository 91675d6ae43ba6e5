#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vec3.h"

namespace engine {
class Node;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace GAME {

class GameManager;
class Music;

// The play screen's decorations: new-ball alert, danger and flash overlays, the combo message,
// the dinosaur's speech bubble, the tap-to-play hint and the hand that dips at every shot.
class GameDecoration : public engine::Component {
  public:
    // Set in the scene.
    engine::Node* alertNode = nullptr;
    engine::Node* dangerNode = nullptr;
    engine::Node* flashNode = nullptr;
    engine::Node* handNode = nullptr;
    engine::SkeletonAnimation* handSpine = nullptr;  // animations "run" and "idle"
    engine::Node* chatNode = nullptr;
    engine::Text* chatLabel = nullptr;
    engine::Node* dinasaurChatNode = nullptr;
    engine::Node* tapToPlayNode = nullptr;
    // How to aim and shoot, in the first game only: a finger sweeping as a drag would, over
    // "drag, release" words; gone at the first shot, for good.
    engine::Node* aimTutorialNode = nullptr;
    engine::Node* aimTutorialFinger = nullptr;

    void Init(GameManager* manager);
    void Reset();
    void ShowAlert();
    void HideAlert();
    void ShowDanger();
    void HideDanger();
    void ShowFlash();
    void HideFlash();
    void ShowDinasaurChat();
    void HideDinasaurChat();
    void ShowCombo(int countCombo);
    void HideChatNode();
    void ShowTapToPlay();
    void HideTapToPlay();
    void ReadyGame() { ShowTapToPlay(); }
    void StartGame() { HideTapToPlay(); }
    void ResumeGame() { HideTapToPlay(); }
    void ShootBall();

    static constexpr float HAND_DIP = 15;
    static constexpr float HAND_DIP_TIME = 0.125f;

  private:
    engine::Routine HandEffect();
    engine::Routine MoveHand(engine::Vec3 from, engine::Vec3 to, float duration);
    engine::Routine SweepFinger();
    engine::Routine MoveFinger(engine::Vec3 from, engine::Vec3 to, float duration);
    void HideAimTutorial();

    GameManager* gameManager = nullptr;
    Music* music = nullptr;
    float startHandY = -560;
};

}  // namespace GAME
