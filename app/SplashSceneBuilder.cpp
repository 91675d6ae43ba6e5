/*
 * Builds the splash scene as one canvas root holding the music, pictures, title, loading bar and
 * an ad slot. SplashManager sits on the root and receives the bar and the slot as fields. The root
 * is switched on only once these are set, and the ad start-up is added after it.
 */
#include "app/SplashSceneBuilder.h"

#include "app/GameSceneBuilder.h"
#include "app/SceneKit.h"
#include "app/StartupBuilder.h"
#include "app/WidgetBuilder.h"
#include "core/Music.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/ProgressBar.h"
#include "engine/Text.h"
#include "screens/SplashManager.h"

namespace GAME {

void SplashSceneBuilder::Build(engine::Scene& scene) {
    SceneKit kit(scene);
    engine::Node* root = kit.Node("Canvas", nullptr, {}, {720, 1280});
    // Keeps the components from starting while the tree is half built; the manager's fields are
    // assigned further down.
    root->SetActiveFlag(false);
    GameSceneBuilder::SetClips(*kit.Node("Music", root)->AddComponent<Music>());
    kit.Image("Background", root, "background_menu", {}, {720, 1280});
    kit.Image("Emblem", root, "logo_emblem", {0, 200, 0}, {360, 300});
    engine::Text* title = kit.Label("Title", root, "PLINDO", {0, -20, 0}, {600, 140}, 120);
    title->SetBold(true);
    title->SetOutline({0.35f, 0.12f, 0.02f, 1}, 8);
    engine::Node* bar = kit.Node("LoadingBar", root, {0, -420, 0}, {460, 34});
    kit.Image("Back", bar, "bar_bg", {}, {460, 34});
    // The fill is smaller than its 460x34 back, leaving a rim of 6 at each side and 5 above and
    // below.
    engine::Image* fill = kit.Image("Fill", bar, "bar_fill", {}, {448, 24});
    auto* progress = bar->AddComponent<engine::ProgressBar>();
    progress->SetFill(fill);
    progress->SetValue(0);
    kit.Label("Loading", root, "Loading...", {0, -470, 0}, {400, 40}, 28);
    auto* splash = root->AddComponent<SplashManager>();
    splash->loadingbar = progress;
    splash->googleAdsNaiveItem = WidgetBuilder::AdSlot(kit, root, {0, -250, 0}, {600, 200});
    root->SetActiveFlag(true);
    // Last, so that the ads draw above the scene.
    StartupBuilder::Build(scene);
}

}  // namespace GAME
