#pragma once

#include "engine/Component.h"
#include "engine/PointerHandler.h"
#include "engine/Vec2.h"

namespace engine {
class Node;
}

namespace GAME {

class GameBallShoot;
class GameManager;

// Aim input: a press shows the arrow and aims it at the finger, a drag re-aims, a release fires
// at the angle of the release point (in READY and PLAY only).
class GameHint : public engine::Component, public engine::PointerHandler {
  public:
    // Set in the scene.
    engine::Node* rootNode = nullptr;  // the aim origin, at the launcher
    engine::Node* lineNode = nullptr;  // the arrow

    void Init(GameManager* manager);
    void InitArrow(float distance, float angle);
    void Reset();
    void ShowArrow();
    void HideArrow();
    void MoveArrow(const engine::PointerEvent& event);
    float GetAngleByEvent(const engine::PointerEvent& event) const;
    float GetDistanceByEvent(const engine::PointerEvent& event) const;

    void OnPointerDown(const engine::PointerEvent& event) override { OnTouchStart(event); }
    void OnDrag(const engine::PointerEvent& event) override { OnTouchMove(event); }
    void OnPointerUp(const engine::PointerEvent& event) override { OnTouchEnd(event); }
    void OnPointerExit(const engine::PointerEvent& event) override { OnTouchCancel(event); }
    void OnTouchStart(const engine::PointerEvent& event);
    void OnTouchMove(const engine::PointerEvent& event);
    void OnTouchEnd(const engine::PointerEvent& event);
    void OnTouchCancel(const engine::PointerEvent& event);
    // The keyboard player's aim: held Left/Right turn the arrow (shown meanwhile), Action
    // shoots along it, Pause pauses; only while nothing covers the game.
    void Tick() override;

  private:
    // The event's screen position minus the aim origin's, in pixels.
    engine::Vec2 OffsetFromOrigin(const engine::PointerEvent& event) const;
    // Whether the aim area is what a pointer at the aim origin would reach (no form over it).
    bool Uncovered() const;

    GameManager* gameManager = nullptr;
    GameBallShoot* gameBallShoot = nullptr;
    // Where the keys aim: the last aim of either kind, so that keys go on from a drag.
    float keyAngle = 0;
};

}  // namespace GAME
