#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/DelayedCalls.h"
#include "engine/InputRouter.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/RoutineScheduler.h"
#include "engine/SecureRandom.h"
#include "engine/Settings.h"
#include "engine/SpriteRegistry.h"

namespace engine {

class Audio;
class HttpClient;
class Platform;
class Renderer;
class Scene;

// Everything the game runs in: clock, random source, preference store, log, audio, renderer,
// platform services, input, camera, scenes, routines and delayed calls. One frame, in order:
// load a requested scene; input (the host delivers it); component ticks in tree order; routines;
// delayed calls; HTTP completions; freeing destroyed nodes; render.
class Runtime {
  public:
    struct Backend {
        Renderer* renderer = nullptr;  // null: nothing is drawn
        Audio* audio = nullptr;
        Platform* platform = nullptr;
    };
    using SceneBuilder = std::function<void(Scene&)>;

    Runtime(Clock clock, std::uint64_t seed, std::unique_ptr<PrefStore> prefs, Backend backend,
            int screenWidth, int screenHeight, std::unique_ptr<Log> log = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime the game is running in (the most recently made one still alive).
    static Runtime& Current();
    static Runtime* CurrentOrNull();

    Clock& GetClock() { return clock_; }
    const Clock& GetClock() const { return clock_; }
    Random& GetRandom() { return random_; }
    // Draws for presentation only (bursts, pieces, falls, chats, stars): a stream of its own,
    // seeded from the same seed, so that what is shown can change, or be skipped, without moving
    // one draw of the rules' stream.
    Random& GetCosmeticRandom() { return cosmeticRandom_; }
    SecureRandom& GetSecureRandom() { return secureRandom_; }
    PrefStore& Prefs() { return *prefs_; }
    Log& GetLog() { return *log_; }
    Audio& GetAudio() { return *backend_.audio; }
    Platform& GetPlatform() { return *backend_.platform; }
    Renderer* GetRenderer() { return backend_.renderer; }
    InputRouter& Input() { return input_; }
    Camera& GetCamera() { return camera_; }
    RoutineScheduler& Routines() { return routines_; }
    DelayedCalls& PendingCalls() { return pendingCalls_; }
    SpriteRegistry& Sprites() { return sprites_; }
    SpriteRegistry& Clips() { return clips_; }
    Settings& GetSettings() { return settings_; }
    HttpClient* Http() { return http_.get(); }
    void SetHttp(std::unique_ptr<HttpClient> http);

    void RegisterScene(const std::string& name, SceneBuilder builder);
    // The scene is built at the start of the next frame; the current one is torn down first.
    void LoadScene(const std::string& name);
    Scene* ActiveScene() { return scene_.get(); }
    const std::string& ActiveSceneName() const;

    void SetScreenSize(int width, int height);
    // Tells every active component that the app went to the background or came back.
    void SetApplicationPaused(bool paused);
    void RunFrame(float dt);
    void Render();

  private:
    void SwitchScene();

    Clock clock_;
    Random random_;
    Random cosmeticRandom_;
    SecureRandom secureRandom_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<PrefStore> prefs_;
    Backend backend_;
    Camera camera_;
    InputRouter input_;
    RoutineScheduler routines_;
    DelayedCalls pendingCalls_;
    SpriteRegistry sprites_;
    SpriteRegistry clips_;
    Settings settings_;
    std::unique_ptr<HttpClient> http_;
    std::map<std::string, SceneBuilder> builders_;
    std::string pendingScene_;
    std::unique_ptr<Scene> scene_;
    Runtime* previous_ = nullptr;
};

}  // namespace engine
