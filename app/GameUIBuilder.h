#pragma once

namespace engine {
class Node;
}

namespace GAME {

class SceneKit;

// Gives the game screen its layout for screens taller than 2:1 (GameUI): the score panel, and
// the stone set on an anchor at the bottom edge of the canvas.
class GameUIBuilder {
  public:
    static void Build(SceneKit& kit, engine::Node* screen);

  private:
    static void AnchorToBottom(SceneKit& kit, engine::Node* screen, engine::Node* stone);
};

}  // namespace GAME
