#pragma once

namespace engine {
class Scene;
}

namespace GAME {

// Builds the scene "Game": the sound player, the managers, the menu, the game screen, the forms
// and overlays, and the scene controller that wires them when the scene starts.
class GameSceneBuilder {
  public:
    static void Build(engine::Scene& scene);
    // The sound player's clips, by the names the sound book gives them.
    static void SetClips(class Music& music);
};

}  // namespace GAME
