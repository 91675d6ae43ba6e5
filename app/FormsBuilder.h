#pragma once

namespace engine {
class Node;
}

namespace GAME {

class Game;
class SceneKit;

// Lays out the forms that open over the menu and the game screen (pause, revive, game over,
// gift, ranking, nickname) and hands them to the scene controller. Later forms lie above
// earlier ones.
class FormsBuilder {
  public:
    static void Build(SceneKit& kit, engine::Node* root, Game& game);
};

}  // namespace GAME
