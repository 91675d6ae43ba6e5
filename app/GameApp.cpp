#include "app/GameApp.h"

#include <chrono>
#include <filesystem>

#include "app/GameSceneBuilder.h"
#include "app/SplashSceneBuilder.h"
#include "persistence/Constant.h"

namespace GAME {

namespace {

std::uint64_t SeedFromClock() {
    return std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

std::unique_ptr<engine::Log> OpenLog(const SessionOptions& options, bool toStderr) {
    auto log = std::make_unique<engine::Log>();
    log->SetStandardError(toStderr);
    std::error_code ignored;
    std::filesystem::create_directories(options.dataDir, ignored);
    const std::string path =
        options.logFile.empty() ? options.dataDir + "/plindo.log" : options.logFile;
    log->SetFile(path);  // a log that cannot be opened leaves only standard error
    return log;
}

}  // namespace

void GameApp::DeclareSettings(engine::Settings& settings) {
    settings.Declare("HOST", "http://127.0.0.1:8787/id/");
    settings.Declare(Constant::GOOGLE_PLAY_URL_SETTING, Constant::GOOGLE_PLAY_URL_DEFAULT);
}

GameApp::GameApp(const SessionOptions& options, engine::Runtime::Backend backend,
                 engine::Clock::Wall wall, bool logToStandardError)
    : seed(options.seed.value_or(SeedFromClock())) {
    const std::int64_t startWall =
        options.clock.value_or(engine::Clock::SystemLocalWallNanoseconds() / 1'000'000'000);
    engine::Clock clock(wall, startWall);
    if (wall == engine::Clock::Wall::System && options.clock)
        clock.SetLocalWallSeconds(startWall);
    auto log = OpenLog(options, logToStandardError);
    auto prefs = engine::PrefStore::Open(options.dataDir + "/prefs.db", *log, startWall);
    runtime = std::make_unique<engine::Runtime>(clock, seed, std::move(prefs), backend,
                                                options.screenWidth, options.screenHeight,
                                                std::move(log));
    engine::Settings& settings = runtime->GetSettings();
    for (const auto& [name, value] : options.settings)
        settings.Set(name, value);
    DeclareSettings(settings);
    runtime->RegisterScene(std::string(Constant::SCENE_SPLASH), SplashSceneBuilder::Build);
    runtime->RegisterScene(std::string(Constant::SCENE_GAME), GameSceneBuilder::Build);
    runtime->LoadScene(options.scene);
}

}  // namespace GAME
