#pragma once

namespace engine {
class Node;
}

namespace GAME {

class Game;
class SceneKit;

// Lays out what covers everything else: the full-screen native ad of the ad breaks, the
// waiting layer of leaderboard calls and the toast, and hands them to the scene controller.
class OverlayBuilder {
  public:
    static void Build(SceneKit& kit, engine::Node* root, Game& game);
};

}  // namespace GAME
