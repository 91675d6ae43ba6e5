// Any text as the saved game that the game screen resumes: the real game, headless, reads it,
// restores it or starts a new game, and plays on for half a second. Nothing may crash, hang or go
// undefined, whatever the text holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bench/core/BenchGame.h"
#include "core/GameManager.h"
#include "core/GameState.h"
#include "persistence/Constant.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static BenchGame session;  // the game of the benchmarks, its field in place
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    session.host->GetRuntime().Prefs().SetString(GAME::Constant::SAVE_GAME_DATA, text);
    session.manager->InitData();
    if (GAME::GameState::IsReady())  // a restored game: its first shot starts play
        session.manager->StartGame();
    session.Frames(30);
    return 0;
}
