#pragma once

namespace engine {
class Node;
}

namespace GAME {

class GameManager;
class Music;
class SceneKit;

// Lays out the game screen under its node and wires the references its components take from the
// scene: field, moving-ball layer, effect layers, shooter, aim area, decorations, score panel,
// multiplier stack, hourglass and pools.
class GameScreenBuilder {
public:
    static GameManager* Build(SceneKit& kit, engine::Node* screen, Music* music);
};

}  // namespace GAME
