#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <sstream>
#include <string>

#include "app/ScriptSession.h"
#include "app/SessionDump.h"
#include "app/SimHost.h"
#include "core/GameManager.h"
#include "engine/Scene.h"
#include "screens/Game.h"
#include "support/ClosedHost.h"
#include "support/TempDir.h"

namespace testing_support {

// The real game, headless: the scene "Game" built by the game's own builder, a temporary data
// folder, a fixed seed and clock. Drive it with script lines (the same commands as plindo-sim)
// or through the components; read it through Dump().
class GameSession {
  public:
    struct Options {
        std::uint64_t seed = 1;
        std::string clock = "2026-12-23 10:00:00";
        std::string scene = "Game";
        std::string screen = "720x1280";
        std::string dataDir;  // empty: a fresh temporary folder
        // The game's server: a closed port unless a test starts its own.
        std::string host = CLOSED_HOST;
        // The menu's play button is pressed right after the first frame, so that the session
        // starts in a game; lines before the first frame still prepare the store.
        bool startGame = true;
    };

    GameSession() : GameSession(Options{}) {}
    explicit GameSession(const Options& o) {
        std::string error;
        std::string dir = o.dataDir.empty() ? temp.Str() : o.dataDir;
        std::vector<std::string> args = {"plindo-sim",
                                         "--data-dir",
                                         dir,
                                         "--seed",
                                         std::to_string(o.seed),
                                         "--clock",
                                         o.clock,
                                         "--scene",
                                         o.scene,
                                         "--screen",
                                         o.screen,
                                         "--set",
                                         "HOST=" + o.host};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        options = *GAME::SessionOptions::Parse(int(argv.size()), argv.data(), false, error);
        sim = std::make_unique<GAME::SimHost>(options);
        host = std::make_unique<StartingHost>(*sim, o.startGame && o.scene == "Game");
        session = std::make_unique<GAME::ScriptSession>(*host, out, err);
    }

    // The script line that leaves these values (remote key to text) from an earlier fetch: the
    // start-up's remote configuration applies them, as it would an operator's. Settings set
    // straight in the store before then are overwritten by that application.
    static std::string HeldRemoteConfig(const nlohmann::json& values) {
        return "pref set REMOTE_CONFIG_FETCHED string " + values.dump() + "\n";
    }

    // Runs script lines; fails the test with the session's message when one cannot run.
    void Run(const std::string& lines) {
        std::istringstream in(lines);
        if (session->Run(in) != 0)
            ADD_FAILURE() << err.str();
    }
    void Frames(int n) { Run("frames " + std::to_string(n)); }
    nlohmann::json Dump() {
        return nlohmann::json::parse(GAME::SessionDump::Take(Runtime(), host->Seed()));
    }

    engine::Runtime& Runtime() { return host->GetRuntime(); }
    engine::Scene& Scene() { return *Runtime().ActiveScene(); }
    GAME::Game& Game() { return *Scene().FindComponent<GAME::Game>(false); }
    GAME::GameManager& Manager() { return *Game().gameManager; }
    const std::string& DataDir() const { return options.dataDir; }

    std::ostringstream out, err;

  private:
    // Runs the frames of the simulated host and presses play after the first one.
    class StartingHost : public GAME::SessionHost {
      public:
        StartingHost(GAME::SimHost& sim, bool startGame) : sim(sim), pending(startGame) {}
        engine::Runtime& GetRuntime() override { return sim.GetRuntime(); }
        std::uint64_t Seed() const override { return sim.Seed(); }
        bool Screenshot(const std::string& path, std::string& error) override {
            return sim.Screenshot(path, error);
        }
        void Frame(float dt) override {
            sim.Frame(dt);
            if (!pending)
                return;
            pending = false;
            std::ostringstream ignored;
            std::string error;
            GAME::ScriptSession clicker(sim, ignored, ignored);
            if (!clicker.RunLine("click GameMenu.OnPlayClick", error))
                ADD_FAILURE() << "the session could not start a game: " << error;
        }

      private:
        GAME::SimHost& sim;
        bool pending;
    };

    TempDir temp;
    GAME::SessionOptions options;
    std::unique_ptr<GAME::SimHost> sim;
    std::unique_ptr<StartingHost> host;
    std::unique_ptr<GAME::ScriptSession> session;
};

}  // namespace testing_support
