/*
 * Puts the game scene together under one root that stays inactive until the references between its
 * parts are set. Components are made first and their pointers then handed to the Game controller,
 * which sits on the root itself. The order of creation is also the drawing order: menu, game
 * screen, forms, overlays.
 */
#include "app/GameSceneBuilder.h"

#include <string>

#include "analytics/PlayerTracking.h"
#include "app/FormsBuilder.h"
#include "app/GameScreenBuilder.h"
#include "app/GameUIBuilder.h"
#include "app/MenuBuilder.h"
#include "app/OverlayBuilder.h"
#include "app/SceneKit.h"
#include "app/StartupBuilder.h"
#include "core/GameManager.h"
#include "core/GameRandom.h"
#include "core/Music.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "leaderboard/APIInitialization.h"
#include "screens/Game.h"

namespace GAME {

// The values are clip names and not loaded sounds.
void GameSceneBuilder::SetClips(Music& music) {
    music.backgroundAudioSource = "background";
    music.buttonAudioClip = "button";
    music.alertGameOverAudioClip = "alert_game_over";
    music.alertNewBallAudioClip = "alert_new_ball";
    music.bombAudioClip = "bomb";
    music.collisionAudioClip = "collision";
    music.exploseAudioClip = "explose";
    music.eggExploseAudioClip = "egg_explose";
    music.eggNewExploseAudioClip = "egg_new_explose";
    music.gameOverAudioClip = "game_over";
    music.shootAudioClip = "shoot";
    music.startGameAudioClip = "start_game";
    music.timeAudioClip = "time";
    music.tickAudioClip = "tick";
    // Cleared first, so a second call does not double the list. Index 0 holds "combo_1" and index
    // 6 holds "combo_7", so an index is one less than the number in the name.
    music.comboAudioClips.clear();
    for (int i = 1; i <= 7; ++i)
        music.comboAudioClips.push_back("combo_" + std::to_string(i));
}

void GameSceneBuilder::Build(engine::Scene& scene) {
    SceneKit kit(scene);
    // Built inactive and switched on at the end, so that every component finds the scene's
    // values already set when it wakes up.
    engine::Node* root = kit.Node("Canvas", nullptr, {}, {720, 1280});
    root->SetActiveFlag(false);

    auto* music = kit.Node("Music", root)->AddComponent<Music>();
    SetClips(*music);
    kit.Node("GameRandom", root)->AddComponent<GameRandom>();
    kit.Node("PlayerTracking", root)->AddComponent<PlayerTracking>();
    auto* api = kit.Node("APIInitialization", root)->AddComponent<APIInitialization>();

    GameMenu* menu = MenuBuilder::Build(kit, root);

    engine::Node* screen = kit.Node("GameScreen", root, {}, {720, 1280});
    // The screen has a flag of its own: when the root is switched on below, the menu shows and the
    // game screen stays hidden until something activates it.
    screen->SetActiveFlag(false);
    GameManager* manager = GameScreenBuilder::Build(kit, screen, music);
    GameUIBuilder::Build(kit, screen);

    // Created before the forms and overlays, because their builders store pointers in it.
    auto* game = root->AddComponent<Game>();
    game->music = music;
    game->gameMenu = menu;
    game->gameManager = manager;
    game->apiInitialization = api;
    FormsBuilder::Build(kit, root, *game);
    OverlayBuilder::Build(kit, root, *game);

    // From here on the components wake up. A field assigned after this line would be missing when
    // they do.
    root->SetActiveFlag(true);
    // Last, so that the ads draw above the scene. Sessions that start here, past the
    // splash, run the start-up here.
    StartupBuilder::Build(scene);
}

}  // namespace GAME
