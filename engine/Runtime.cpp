/*
 * Owns the services of one running game and drives them once a frame. LoadScene only notes a name,
 * and the next RunFrame switches scenes before anything ticks, so a scene is not torn down under
 * its own running code. Runtimes nest: each remembers the one before it and makes it current again
 * when destroyed.
 */
#include "engine/Runtime.h"

#include "engine/Audio.h"
#include "engine/HttpClient.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace engine {

namespace {
Runtime* current = nullptr;
// Sets the presentation stream apart from the rules' one drawn from the same seed.
constexpr std::uint64_t COSMETIC_STREAM = 0x9e3779b97f4a7c15;
}  // namespace

// Members are built in the order the class declares them, so log_ exists before prefs_ and
// routines_ use it.
Runtime::Runtime(Clock clock, std::uint64_t seed, std::unique_ptr<PrefStore> prefs, Backend backend,
                 int screenWidth, int screenHeight, std::unique_ptr<Log> log)
    : clock_(clock),
      random_(seed),
      cosmeticRandom_(seed ^ COSMETIC_STREAM),
      log_(log ? std::move(log) : std::make_unique<Log>()),
      prefs_(prefs ? std::move(prefs) : PrefStore::OpenInMemory(*log_)),
      backend_(backend),
      camera_(screenWidth, screenHeight),
      routines_(clock_, *log_),
      pendingCalls_(clock_),
      previous_(current) {
    current = this;
}

Runtime::~Runtime() {
    scene_.reset();  // the scene's components still reach the services while they go
    http_.reset();
    // Restored last, so that hooks run by the scene's teardown still find this runtime through
    // Current.
    current = previous_;
}

Runtime& Runtime::Current() {
    return *current;
}

Runtime* Runtime::CurrentOrNull() {
    return current;
}

void Runtime::SetHttp(std::unique_ptr<HttpClient> http) {
    http_ = std::move(http);
}

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

void Runtime::LoadScene(const std::string& name) {
    pendingScene_ = name;
}

const std::string& Runtime::ActiveSceneName() const {
    static const std::string none;
    return scene_ ? scene_->Name() : none;
}

void Runtime::SetScreenSize(int width, int height) {
    camera_.SetScreenSize(width, height);
}

void Runtime::SetApplicationPaused(bool paused) {
    if (scene_)
        scene_->NotifyApplicationPause(paused);
}

void Runtime::SwitchScene() {
    const std::string name = std::move(pendingScene_);
    // Cleared before hooks and the builder run, so a LoadScene made by either stands for the next
    // frame.
    pendingScene_.clear();
    auto builder = builders_.find(name);
    if (builder == builders_.end()) {
        log_->Error("No scene named " + name);
        return;
    }
    input_.AttachScene(nullptr, nullptr);
    auto survivors = scene_ ? scene_->TakeSurvivors() : std::vector<std::unique_ptr<Node>>{};
    // Freed before the new scene is made; assigning alone would build the new one first.
    scene_.reset();
    scene_ = std::make_unique<Scene>(*this, name);
    input_.AttachScene(scene_.get(), &camera_);
    builder->second(*scene_);
    scene_->AdoptSurvivors(std::move(survivors));
}

void Runtime::RunFrame(float dt) {
    clock_.BeginFrame(dt);
    if (!pendingScene_.empty())
        SwitchScene();
    // Without a scene the clock still advances, but routines, delayed calls and HTTP wait.
    if (!scene_)
        return;
    scene_->Tick();
    routines_.Step();
    pendingCalls_.Run();
    if (http_)
        http_->Poll();
    scene_->CollectDestroyed();
}

void Runtime::Render() {
    if (scene_ && backend_.renderer)
        scene_->Render(*backend_.renderer, camera_);
}

}  // namespace engine
