/*
 * Builds the node trees for the sandbox's full-screen ad and bottom views, and holds no ad state
 * of its own. The full-screen tree is made once, in the constructor, then reused: showing an ad
 * only swaps texts and active flags, and hiding it clears the root's flag. Bottom views are made
 * anew on each call and handed to the caller, who shows and places them. Taps leave through the
 * two callbacks passed to the constructor, so closing and clicking are decided outside.
 */
#include "ads/SandboxAdViews.h"

#include <string_view>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace TROX {

namespace {

constexpr engine::Color INK{0.16f, 0.1f, 0.05f, 1};
constexpr engine::Color WHITE{1, 1, 1, 1};

// The position is local to the parent, so a child keeps its place when the parent is moved, as the
// bottom views are.
engine::Node* MakeNode(engine::Node& parent, std::string_view name, engine::Vec3 position,
                       engine::Vec2 size) {
    engine::Node* node = parent.GetScene().CreateNode(std::string(name), &parent);
    node->SetLocalPosition(position);
    node->SetSize(size);
    return node;
}

engine::Image* MakeImage(engine::Node& parent, std::string_view name, std::string_view sprite,
                         engine::Vec3 position, engine::Vec2 size) {
    auto* image = MakeNode(parent, name, position, size)->AddComponent<engine::Image>();
    image->SetSprite(parent.GetScene().GetRuntime().Sprites().Id(sprite));
    return image;
}

engine::Text* MakeLabel(engine::Node& parent, std::string_view name, std::string_view text,
                        engine::Vec3 position, engine::Vec2 size, float fontSize,
                        engine::Color color) {
    auto* label = MakeNode(parent, name, position, size)->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetBold(true);
    return label;
}

// The small orange "Test ad" flag every creative wears.
void TestAdMark(engine::Node& parent, engine::Vec3 position) {
    engine::Image* flag = MakeImage(parent, "TestAdMark", "ad_test_mark", position, {130, 40});
    MakeLabel(flag->GetNode(), "Text", "Test ad", {}, {130, 40}, 24, WHITE);
}

// The image is made a raycast target because the button shares its node and needs that face to
// receive the pointer.
engine::Button* MakeButton(engine::Node& parent, std::string_view name, std::string_view sprite,
                           engine::Vec3 position, engine::Vec2 size, std::string_view handler,
                           std::function<void()> onClick) {
    engine::Image* face = MakeImage(parent, name, sprite, position, size);
    face->SetRaycastTarget(true);
    auto* button = face->GetNode().AddComponent<engine::Button>();
    button->Bind(handler, std::move(onClick));
    return button;
}

// Formats without a case of their own, such as Interstitial, get the default title.
std::string_view TitleOf(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return "Rewarded video";
        case AdFormat::AppOpen:
            return "Welcome back!";
        default:
            return "Dino Dash: run, jump, roar!";
    }
}

}  // namespace

// Creation order matters: later siblings lie above earlier ones, so the full-screen root follows
// the bottom root, and the backdrop comes before the buttons that must stay tappable over it.
SandboxAdViews::SandboxAdViews(engine::Node& parent, Actions actions) {
    // Banners and rectangles below, the full-screen ad above them.
    bottom = MakeNode(parent, "SandboxBottomViews", {}, {720, CANVAS_HEIGHT});
    fullScreen = MakeNode(parent, "SandboxFullScreenAd", {}, {720, CANVAS_HEIGHT});
    fullScreen->SetActiveFlag(false);
    // The backdrop takes every pointer event while the ad shows.
    MakeImage(*fullScreen, "Backdrop", "ad_fullscreen_bg", {}, {720, CANVAS_HEIGHT})
        ->SetRaycastTarget(true);
    TestAdMark(*fullScreen, {-270, 590, 0});
    // Sized so that the longest title fits the canvas's width with room for its outline.
    title = MakeLabel(*fullScreen, "Title", "", {0, 420, 0}, {640, 80}, 38, WHITE);
    title->SetOutline(INK, 4);
    art = &MakeImage(*fullScreen, "Art", "ad_creative", {0, 60, 0}, {600, 560})->GetNode();
    countdown = MakeLabel(*fullScreen, "Countdown", "", {0, -300, 0}, {640, 100}, 38, WHITE);
    countdown->SetOutline(INK, 3);
    MakeButton(*fullScreen, "Close", "ad_close", {300, 590, 0}, {80, 80}, "SandboxAd.OnCloseClick",
               std::move(actions.close));
    engine::Button* install =
        MakeButton(*fullScreen, "CallToAction", "button_green", {0, -440, 0}, {360, 110},
                   "SandboxAd.OnCallToActionClick", actions.callToAction);
    MakeLabel(install->GetNode(), "Text", "Install", {0, 4, 0}, {340, 90}, 44, WHITE)
        ->SetOutline(INK, 3);
}

// The countdown line is switched on for rewarded ads alone and keeps its previous text, so
// SetRewardCountdown has to follow for each new rewarded showing.
void SandboxAdViews::ShowFullScreen(AdFormat format) {
    title->SetText(TitleOf(format));
    countdown->GetNode().SetActiveFlag(format == AdFormat::Rewarded);
    art->SetActiveFlag(true);
    fullScreen->SetActiveFlag(true);
}

void SandboxAdViews::HideFullScreen() {
    fullScreen->SetActiveFlag(false);
}

// Zero and negative values both count as earned: 5 gives "Reward in 5 s", 0 gives the closing
// message.
void SandboxAdViews::SetRewardCountdown(int secondsLeft) {
    countdown->SetText(secondsLeft > 0 ? "Reward in " + std::to_string(secondsLeft) + " s"
                                       : "Reward earned!\nYou may close the ad.");
}

// Any format other than Mrec gets the banner layout. The node belongs to the bottom root and comes
// back inactive, already at the bottom centre.
engine::Node* SandboxAdViews::CreateBottomView(AdFormat format, engine::Vec2 size) {
    const bool rectangle = format == AdFormat::Mrec;
    engine::Node* view = MakeNode(*bottom, rectangle ? "SandboxMrec" : "SandboxBanner", {}, size);
    MakeImage(*view, "Creative", rectangle ? "ad_mrec" : "ad_banner", {}, size)
        ->SetRaycastTarget(true);
    // Offsets run from the view's centre to its top left corner: a 720 x 110 banner puts the 130
    // wide mark at (-290, 33), 5 units in from the left edge.
    TestAdMark(*view, {-size.x / 2 + 70, size.y / 2 - 22, 0});
    if (rectangle) {
        MakeLabel(*view, "Headline", "Dino Dash", {0, -70, 0}, {280, 44}, 34, WHITE)
            ->SetOutline(INK, 3);
        MakeLabel(*view, "Body", "Tap to install", {0, -106, 0}, {280, 30}, 22, WHITE);
    } else {
        const float creative = (size.y - 16) * 1.6f;  // the painted valley at the left end
        // The headline fills the gap between the painted art and the play label. At 720 x 110 the
        // art takes 150.4, so the text runs from -189.6 to 200: 389.6 wide, centred on 5.2.
        const float textLeft = -size.x / 2 + creative + 20, textRight = size.x / 2 - 160;
        MakeLabel(*view, "Headline", "Dino Dash: play free!", {(textLeft + textRight) / 2, 0, 0},
                  {textRight - textLeft, size.y - 40}, 30, WHITE)
            ->SetOutline(INK, 3);
        MakeLabel(*view, "Play", "PLAY", {size.x / 2 - 82, 0, 0}, {120, size.y / 2 - 8}, 28, WHITE)
            ->SetOutline(INK, 3);
    }
    view->SetActiveFlag(false);
    PlaceBottomView(*view, 0, 0);
    return view;
}

// Half the view's height lifts its centre so that its lower edge meets the canvas's: a height of
// 110 gives y = -640 + 55 = -585. A positive yOffset raises it further, and x = 0 centres it.
void SandboxAdViews::PlaceBottomView(engine::Node& view, float x, float yOffset) {
    view.SetLocalPosition({x, -CANVAS_HEIGHT / 2 + view.Size().y / 2 + yOffset, 0});
}

}  // namespace TROX
