// Any text as the saved game that the game screen resumes: the real game, headless, reads it,
// restores it or starts a new game, and plays on for half a second. Nothing may crash, hang or go
// undefined, whatever the text holds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/SimHost.h"
#include "core/GameManager.h"
#include "core/GameState.h"
#include "engine/Scene.h"
#include "persistence/Constant.h"
#include "screens/Game.h"

namespace {

struct Session {
    std::filesystem::path dir;
    std::unique_ptr<GAME::SimHost> host;
    GAME::GameManager* manager = nullptr;

    Session() {
        char name[] = "/tmp/plindo-fuzz-XXXXXX";
        dir = mkdtemp(name);
        GAME::SessionOptions options;
        options.dataDir = dir.string();
        options.seed = 1;
        options.clock = 1'798'020'000;
        options.scene = "Game";
        options.settings.emplace_back("HOST", "http://127.0.0.1:9/id/");  // nothing listens
        host = std::make_unique<GAME::SimHost>(options);
        host->Frame(1.0f / 60);
        GAME::Game* game = host->GetRuntime().ActiveScene()->FindComponent<GAME::Game>();
        manager = game->gameManager;
        manager->SetGameTypeNormal();
        game->ShowGame();
    }
    ~Session() {
        host.reset();
        std::filesystem::remove_all(dir);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Session session;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    session.host->GetRuntime().Prefs().SetString(GAME::Constant::SAVE_GAME_DATA, text);
    session.manager->InitData();
    if (GAME::GameState::IsReady())  // a restored game: its first shot starts play
        session.manager->StartGame();
    for (int frame = 0; frame < 30; ++frame)
        session.host->Frame(1.0f / 60);
    return 0;
}
