#include "app/OverlayBuilder.h"

#include "ads/GoogleAdsNativeForm.h"
#include "app/SceneKit.h"
#include "app/WidgetBuilder.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "screens/CanvasScaleController.h"
#include "screens/CanvasScaler.h"
#include "screens/ChangeOpacityWithCanvasGroup.h"
#include "screens/CustomCanvasScaler.h"
#include "screens/Game.h"
#include "screens/Rotate.h"
#include "screens/Toast.h"

namespace GAME {

namespace {

constexpr engine::Vec2 FULL_SCREEN{720, 1280};

engine::Node* Spinner(SceneKit& kit, engine::Node* parent, engine::Vec3 position) {
    engine::Node* spinner =
        &kit.Image("Spinner", parent, "loading_spinner", position, {96, 96})->GetNode();
    spinner->AddComponent<TROX::Rotate>()->rotationSpeed = -300;
    return spinner;
}

GoogleAdsNativeForm* BuildNativeForm(SceneKit& kit, engine::Node* root) {
    engine::Node* node = kit.Node("GoogleAdsNativeForm", root, {}, FULL_SCREEN);
    node->SetActiveFlag(false);
    WidgetBuilder::Dim(kit, node, 0.85f);
    auto* form = node->AddComponent<GoogleAdsNativeForm>();
    form->googleAdsNaiveItem = WidgetBuilder::AdSlot(kit, node, {0, 80, 0}, {640, 430});
    Spinner(kit, node, {0, -250, 0});
    form->loadingText = WidgetBuilder::Title(kit, node,
                                             {.name = "Loading",
                                              .text = "Loading",
                                              .position = {0, -340, 0},
                                              .size = {180, 50},
                                              .fontSize = 36});
    form->loadingText->SetAlign(engine::TextAlign::Left);
    return form;
}

engine::Node* BuildLoading(SceneKit& kit, engine::Node* root) {
    engine::Node* node = kit.Node("Loading", root, {}, FULL_SCREEN);
    node->SetActiveFlag(false);
    WidgetBuilder::Dim(kit, node, 0.5f);
    // The spinner shows only once a call takes a moment, so quick answers do not flash it.
    engine::Node* spinner = Spinner(kit, node, {});
    spinner->AddAlphaGroup();
    auto* appear = spinner->AddComponent<TROX::ChangeOpacityWithCanvasGroup>();
    appear->startDelay = 0.3f;
    appear->duration = 0.3f;
    return node;
}

// The toast lives on its own canvas, sized to the screen's pixels (at true size on wide
// screens), since its slides are measured in pixels. That canvas hangs from a spot of the design
// canvas, low, below the forms' panels: so the banner stays on the screen and off the panels'
// buttons whatever the screen's size, where a spot in pixels would not.
TROX::Toast* BuildToast(SceneKit& kit, engine::Node* root) {
    engine::Node* anchor = kit.Node("ToastAnchor", root, {0, -490, 0});
    engine::Node* canvas = kit.Node("ToastCanvas", anchor, {}, FULL_SCREEN);
    canvas->AddComponent<TROX::CanvasScaler>();
    auto* scaler = canvas->AddComponent<CustomCanvasScaler>();
    scaler->scaleMode = CustomCanvasScaler::ScaleMode::ScaleWithMin;
    scaler->referenceWidth = FULL_SCREEN.x;
    scaler->referenceHeight = FULL_SCREEN.y;
    canvas->AddComponent<TROX::CanvasScaleController>();
    auto* toast = canvas->AddComponent<TROX::Toast>();
    toast->toastTransform = &kit.Image("Banner", canvas, "toast_bg", {}, {480, 80})->GetNode();
    toast->toastText = WidgetBuilder::Title(
        kit, toast->toastTransform,
        {.name = "Text", .text = "", .position = {0, 2, 0}, .size = {450, 50}, .fontSize = 30});
    toast->toastTransform->SetActiveFlag(false);
    return toast;
}

}  // namespace

void OverlayBuilder::Build(SceneKit& kit, engine::Node* root, Game& game) {
    game.googleAdsNativeForm = BuildNativeForm(kit, root);
    game.loadingNode = BuildLoading(kit, root);
    game.toast = BuildToast(kit, root);
}

}  // namespace GAME
