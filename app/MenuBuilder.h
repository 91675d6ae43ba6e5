#pragma once

namespace engine {
class Node;
}

namespace GAME {

class Game;
class GameMenu;
class SceneKit;

// Lays out the main menu under its node: the emblem, the pulsing title, play and challenge,
// and the music, sound and rate buttons.
class MenuBuilder {
  public:
    static GameMenu* Build(SceneKit& kit, engine::Node* root);
};

}  // namespace GAME
