#pragma once

namespace engine {
class Scene;
class Settings;
}  // namespace engine

namespace GAME {

// The start-up every first scene runs: the holder TROXLibs, which outlives scenes, with the ad
// managers and their ad network below it, and the managers' set-up bound to its start-up event.
// A later scene's holder goes away by itself, so the set-up runs once per process.
class StartupBuilder {
  public:
    static void Build(engine::Scene& scene);
    // The ad network's settings with their built-in values: "ADS" ("sandbox" or "off"), the
    // sandbox's fill, failures, latency and revenue, and the deployment identifiers.
    static void DeclareSettings(engine::Settings& settings);
};

}  // namespace GAME
