/*
 * Sets up one game session, in an order where each step feeds the next: log, preference store,
 * runtime, HTTP client, settings, notification scheduler, scenes. Script mode replaces the outside
 * sources of chance, such as wall clock, secure random bytes and ad delay, with repeatable ones.
 * The first scene loads last, because its builder uses what was set up before it.
 */
#include "app/GameApp.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/BackendStartupBuilder.h"
#include "app/GameSceneBuilder.h"
#include "app/SplashSceneBuilder.h"
#include "app/StartupBuilder.h"
#include "engine/Audio.h"
#include "engine/CurlHttpClient.h"
#include "engine/Random.h"
#include "leaderboard/APIConstant.h"
#include "persistence/Constant.h"

namespace GAME {

namespace {

// The clock's raw tick count, used when the options name no seed. GameApp keeps the result, so
// Seed() can report it for a replay.
std::uint64_t SeedFromClock() {
    return std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

std::unique_ptr<engine::Log> OpenLog(const SessionOptions& options, bool toStderr) {
    auto log = std::make_unique<engine::Log>();
    log->SetStandardError(toStderr);
    std::error_code ignored;
    // The folder is made even when the log goes elsewhere, because the preference store is opened
    // in it next. The error code keeps a failure from throwing.
    std::filesystem::create_directories(options.dataDir, ignored);
    const std::string path =
        options.logFile.empty() ? options.dataDir + "/plindo.log" : options.logFile;
    log->SetFile(path);  // a log that cannot be opened leaves only standard error
    return log;
}

// Returns a view into the given text, which must outlive it. Carriage returns count as blanks, so
// files with Windows line ends work. For " ab " the first index is 1 and the last 2, giving length
// 2.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The data folder's settings.conf: NAME=VALUE lines, '#' comments. A deployment sets its
// leaderboard URL here once instead of on every command line. A missing file is no error.
void ApplySettingsFile(const std::string& path, engine::Settings& settings, engine::Log& log) {
    std::ifstream file(path);
    std::string line;
    // The count advances in the loop header, so skipped lines are included and a warning names the
    // line an editor shows.
    for (int number = 1; std::getline(file, line); ++number) {
        const std::string_view text = Trim(line);
        if (text.empty() || text.front() == '#')
            continue;
        const auto equals = text.find('=');
        // Without an equals sign the position is npos and substr takes the whole line, so this is
        // valid ahead of the check below. The split is at the first sign: "A = b=c" sets A to
        // "b=c", and "A=" sets an empty value.
        const std::string_view name = Trim(text.substr(0, equals));
        if (equals == std::string_view::npos || name.empty()) {
            log.Warning(path + ":" + std::to_string(number) + ": not NAME=VALUE, ignored");
            continue;
        }
        settings.Set(name, Trim(text.substr(equals + 1)));
    }
}

}  // namespace

void GameApp::DeclareSettings(engine::Settings& settings) {
    settings.Declare(APIConstant::HOST_SETTING, APIConstant::HOST_DEFAULT);
    settings.Declare(Constant::GOOGLE_PLAY_URL_SETTING, Constant::GOOGLE_PLAY_URL_DEFAULT);
    StartupBuilder::DeclareSettings(settings);
    BackendStartupBuilder::DeclareSettings(settings);
}

GameApp::GameApp(const SessionOptions& options, engine::Runtime::Backend backend, Mode mode,
                 bool logToStandardError)
    : seed(options.seed.value_or(SeedFromClock())) {
    const auto wall =
        mode == Mode::Script ? engine::Clock::Wall::Simulated : engine::Clock::Wall::System;
    // Whole seconds, from the options or from the system's local time; the division drops the
    // fraction.
    const std::int64_t startWall =
        options.clock.value_or(engine::Clock::SystemLocalWallNanoseconds() / 1'000'000'000);
    engine::Clock clock(wall, startWall);
    // A system clock given an explicit start is moved to it; the simulated one already got its
    // start from the constructor.
    if (wall == engine::Clock::Wall::System && options.clock)
        clock.SetLocalWallSeconds(startWall);
    auto log = OpenLog(options, logToStandardError);
    // The store is opened with the log still owned here. Moving the log into the runtime below
    // passes on ownership without moving the object itself.
    auto prefs = engine::PrefStore::Open(options.dataDir + "/prefs.db", *log, startWall);
    // The player is told even when the log goes only to its file.
    if (!prefs->Problem().empty() && !logToStandardError)
        std::fprintf(stderr, "plindo: %s\n", prefs->Problem().c_str());
    runtime = std::make_unique<engine::Runtime>(clock, seed, std::move(prefs), backend,
                                                options.screenWidth, options.screenHeight,
                                                std::move(log));
    auto http = std::make_unique<engine::CurlHttpClient>();
    if (mode == Mode::Script) {
        // These switches are set before any scene loads, so the journals include the first scene's
        // requests and sounds.
        http->SetSettling(true);
        http->SetJournalEnabled(true);
        backend.audio->SetJournalEnabled(true);
        // The XOR gives this generator a different seed from the runtime's, yet the same one for
        // the same session seed. The lambda shares ownership, so the generator lives on after the
        // constructor returns.
        auto random = std::make_shared<engine::Random>(seed ^ 0x9E3779B97F4A7C15ull);
        runtime->GetSecureRandom().SetSource([random](std::uint8_t* out, std::size_t n) {
            for (std::size_t i = 0; i < n; ++i)
                out[i] = std::uint8_t(random->NextUint32());
        });
    }
    runtime->SetHttp(std::move(http));
    engine::Settings& settings = runtime->GetSettings();
    ApplySettingsFile(options.dataDir + "/settings.conf", settings, runtime->GetLog());
    for (const auto& [name, value] : options.settings)  // the command line wins over the file
        settings.Set(name, value);
    DeclareSettings(settings);
    if (mode == Mode::Script)
        settings.Set("AD_LATENCY", "0");  // scripted sessions answer ad loads in the next frame
    // Needs the runtime with its settings in place, and must precede the scenes, whose start-up
    // uses the manager that points to it.
    scheduler =
        BackendStartupBuilder::MakeScheduler(*runtime, mode == Mode::Script, options.dataDir);
    notificationManager.scheduler = scheduler.get();
    // Whichever scene comes first carries the backend's start-up.
    runtime->RegisterScene(std::string(Constant::SCENE_SPLASH), [this](engine::Scene& scene) {
        BackendStartupBuilder::BuildOnce(scene, notificationManager);
        SplashSceneBuilder::Build(scene);
    });
    runtime->RegisterScene(std::string(Constant::SCENE_GAME), [this](engine::Scene& scene) {
        BackendStartupBuilder::BuildOnce(scene, notificationManager);
        GameSceneBuilder::Build(scene);
    });
    runtime->LoadScene(options.scene);
}

}  // namespace GAME
