#pragma once

namespace engine {
class Scene;
}

namespace GAME {

// Builds the scene "Splash": the loading screen shown while the first ads are fetched.
class SplashSceneBuilder {
  public:
    static void Build(engine::Scene& scene);
};

}  // namespace GAME
