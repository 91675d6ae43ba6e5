#include "app/SimHost.h"

#include "core/GameManager.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "screens/Game.h"

namespace GAME {

namespace {

engine::Runtime::Backend Headless(engine::HeadlessAudio& audio,
                                  engine::HeadlessPlatform& platform) {
    audio.SetJournalEnabled(true);
    return {nullptr, &audio, &platform};
}

}  // namespace

SimHost::SimHost(const SessionOptions& options)
    : platform(options.screenWidth, options.screenHeight),
      app(options, Headless(audio, platform), engine::Clock::Wall::Simulated, false),
      autoPlay(options.scene == "Game") {
    // The device id comes from the seed too, so that a session replays byte for byte.
    auto random = std::make_shared<engine::Random>(app.Seed() ^ 0x9E3779B97F4A7C15ull);
    app.GetRuntime().GetSecureRandom().SetSource([random](std::uint8_t* out, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = std::uint8_t(random->NextUint32());
    });
}

void SimHost::Frame(float dt) {
    engine::Runtime& runtime = app.GetRuntime();
    runtime.RunFrame(dt);
    if (autoPlay && runtime.ActiveScene()) {
        // With the game scene first, the game starts as the play button starts it.
        autoPlay = false;
        if (Game* game = runtime.ActiveScene()->FindComponent<Game>()) {
            game->gameManager->SetGameTypeNormal();
            game->ShowGame();
        }
    }
}

bool SimHost::Screenshot(const std::string&, std::string& error) {
    error = "screenshot needs the window: run the script with plindo --script";
    return false;
}

}  // namespace GAME
