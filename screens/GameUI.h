#pragma once

#include "engine/Component.h"

namespace engine {
class Node;
}

namespace GAME {

// Lays the game screen out for screens taller than 2:1: the score panel moves up into the
// extra room and the stone drops onto its bottom anchor. Once, when the screen first shows.
class GameUI : public engine::Component {
  public:
    static constexpr float INFO_RAISE = 90;

    // Set in the scene.
    engine::Node* infoNode = nullptr;
    engine::Node* stoneNode = nullptr;

    void InitResolution();

  protected:
    void OnStarted() override { InitResolution(); }
};

}  // namespace GAME
