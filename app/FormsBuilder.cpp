/*
 * Each builder here makes one form's widget tree and returns the form component with its widget
 * pointers filled in. It starts with NewForm, because the click bindings and widget fields need
 * the form object to exist first; the widgets then go on the panel, while the component sits on
 * the form's own node. Build runs the builders in stacking order and stores the results in Game
 * while the scene's root is still inactive. Positions count from the parent's centre, with y
 * upwards, and later siblings are drawn above earlier ones.
 */
#include "app/FormsBuilder.h"

#include "app/RankBuilder.h"
#include "app/SceneKit.h"
#include "app/WidgetBuilder.h"
#include "core/IncreaseNumber.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/TextInput.h"
#include "screens/FadeEffect.h"
#include "screens/FadeEfffectPingpong.h"
#include "screens/Game.h"
#include "screens/GameOverForm.h"
#include "screens/GiftForm.h"
#include "screens/OneStarEffect.h"
#include "screens/PauseForm.h"
#include "screens/RankForm.h"
#include "screens/ReviveForm.h"
#include "screens/Rotate.h"
#include "screens/RotateEffect.h"
#include "screens/RotateEffectPingPong.h"
#include "screens/ScaleEffect.h"
#include "screens/ShakeEffect.h"
#include "screens/StarEffect.h"
#include "screens/UpdateNickNameForm.h"

namespace GAME {

namespace {

using engine::Vec3;
using W = WidgetBuilder;

// Shared by the wide buttons. At 340 across, one leaves 110 on each side of a 560 wide panel; at
// 104 high, buttons stacked 130 apart keep a gap of 26.
constexpr engine::Vec2 BUTTON{340, 104};
constexpr int NICKNAME_LIMIT = 20;

// The panel eases in as the form opens.
void FadeIn(engine::Node* panel) {
    auto* fade = panel->AddComponent<FadeEffect>();
    // With no delay, the quarter second below runs from the moment the effect starts.
    fade->startDelay = 0;
    fade->duration = 0.25f;
}

// A form with its component, its panel easing in as it opens.
template <class F>
std::pair<F*, engine::Node*> NewForm(SceneKit& kit, engine::Node* root, FormOptions options) {
    // The fade goes on the panel and the component on the form's node. Whatever hangs directly on
    // that node, such as an ad slot, is therefore outside the panel's fade.
    auto [node, panel] = W::Form(kit, root, options);
    FadeIn(panel);
    // The node itself is not returned: callers that need it go through form->GetNode().
    return {node->AddComponent<F>(), panel};
}

// A close button astride the panel's top right corner, clear of the header ribbon's tail.
void CloseButton(SceneKit& kit, engine::Node* panel, ClickBinding click) {
    // Worked out from the panel's real size, so one helper serves panels of different sizes. For
    // the 560 x 640 gift panel, half is 280 x 320 and the button's centre lands at (266, 306),
    // which leaves most of its 86 units split across the two edges.
    const engine::Vec2 half = panel->Size() * 0.5f;
    W::Button(kit, panel,
              {.name = "Close",
               .sprite = "button_round_red",
               .icon = "icon_close",
               .position = {half.x - 14, half.y - 14, 0},
               .size = {86, 86},
               .click = std::move(click)});
}

// The three buttons step down by 130 (170, 40, -90) and the switches follow at -240, still inside
// the panel, whose lower edge is at -350.
PauseForm* BuildPause(SceneKit& kit, engine::Node* root) {
    auto [form, panel] =
        NewForm<PauseForm>(kit, root, {.name = "PauseForm", .title = "PAUSED", .size = {560, 700}});
    W::Button(kit, panel,
              {.name = "Resume",
               .sprite = "button_green",
               .icon = "icon_play",
               .label = "RESUME",
               .position = {0, 170, 0},
               .size = BUTTON,
               .click = GAME_CLICK(PauseForm, OnResumeClick, form)});
    W::Button(kit, panel,
              {.name = "Restart",
               .sprite = "button_blue",
               .icon = "icon_restart",
               .label = "RESTART",
               .position = {0, 40, 0},
               .size = BUTTON,
               .click = GAME_CLICK(PauseForm, OnResetClick, form)});
    W::Button(kit, panel,
              {.name = "Home",
               .sprite = "button_orange",
               .icon = "icon_home",
               .label = "HOME",
               .position = {0, -90, 0},
               .size = BUTTON,
               .click = GAME_CLICK(PauseForm, OnHomeClick, form)});
    // The switches are laid out by WidgetBuilder, which gets the form itself as well as the click
    // bindings, so changes to their look or fields belong there.
    W::SwitchButtons(kit, panel, *form, GAME_SWITCH_CLICKS(PauseForm, form), -240);
    return form;
}

// Leaves the countdown's label and bar in the form's fields, so that the form can update them
// while it is open. The texts and sizes here are just the state before the first update.
ReviveForm* BuildRevive(SceneKit& kit, engine::Node* root) {
    auto [form, panel] = NewForm<ReviveForm>(
        kit, root, {.name = "ReviveForm", .title = "CONTINUE?", .size = {560, 660}});
    // The text "10" is a starting value for the layout; the form holds the label and can replace
    // it.
    form->reviveTimeLabel = W::PanelText(kit, panel,
                                         {.name = "Time",
                                          .text = "10",
                                          .position = {0, 135, 0},
                                          .size = {200, 120},
                                          .fontSize = 100});
    // The track must be made before the fill, or it would cover it. Both share the centre (0, 25),
    // and the fill is 12 narrower and 10 lower, so a rim of 6 shows at the ends and 5 above and
    // below.
    kit.Image("BarBack", panel, "bar_bg", {0, 25, 0}, {420, 36});
    form->reviveProgressBar = kit.Image("Bar", panel, "bar_fill", {0, 25, 0}, {408, 26});
    W::PanelText(kit, panel,
                 {.name = "Offer",
                  .text = "Watch a video to keep playing",
                  .position = {0, -45, 0},
                  .size = {480, 40},
                  .fontSize = 26});
    // The returned button is kept because the shake below has to be attached to one of its
    // children.
    engine::Button* revive = W::Button(kit, panel,
                                       {.name = "Revive",
                                        .sprite = "button_green",
                                        .icon = "icon_video",
                                        .label = "REVIVE",
                                        .position = {0, -155, 0},
                                        .size = BUTTON,
                                        .click = GAME_CLICK(ReviveForm, OnReviveClick, form)});
    // A nudge now and then draws the eye to the offer. On the icon: the button itself scales
    // when pressed.
    auto* shake = revive->GetNode().FindChild("Icon")->AddComponent<TROX::ShakeEffect>();
    // One shake of 0.7 s and a rest of 1.3 s make a cycle of 2 s. The lookup by the name "Icon"
    // depends on the button having been given an icon above, so the two must be changed together.
    shake->shakeAngle = 12;
    shake->shakeSpeed = 3;
    shake->duration = 0.7f;
    shake->restDuration = 1.3f;
    CloseButton(kit, panel, GAME_CLICK(ReviveForm, OnCloseClick, form));
    return form;
}

// A template function in the form OneStarEffect takes: it receives just the scene, so it makes a
// SceneKit of its own. The sparkle is created without a parent, and placing it is left to the
// caller.
engine::Node* MakeSparkle(engine::Scene& scene) {
    SceneKit kit(scene);
    return &kit.Image("Sparkle", nullptr, "star", {}, {48, 48})->GetNode();
}

// The badge of a new record pops in with a row of stars and a shower of sparkles.
engine::Node* BuildNewBadge(SceneKit& kit, engine::Node* panel) {
    // Image, text, stars and sparkles are all children of this node, so they follow its scale as
    // it pops in, and switching off this one node hides the whole badge.
    engine::Node* badge = kit.Node("New", panel, {170, 250, 0}, {130, 72});
    kit.Image("Badge", badge, "badge_new", {}, {130, 72});
    W::Title(
        kit, badge,
        {.name = "Text", .text = "NEW", .position = {0, 2, 0}, .size = {110, 50}, .fontSize = 34});
    // The three effects overlap: the pop runs from 0 to 0.5 s, the sparkles start at 0.2 s and the
    // stars at 0.3 s, before the badge has settled. Changing one delay shifts that overlap.
    auto* pop = badge->AddComponent<TROX::ScaleEffect>();
    pop->minScale = 0.2f;
    pop->maxScale = 1;
    pop->overshootScale = 0.25f;
    pop->startDelay = 0;
    pop->duration = 0.5f;
    // A single pop: with looping on, the badge would keep growing from its small size while the
    // player reads the score.
    pop->loopEffect = false;
    auto* stars = badge->AddComponent<TROX::StarEffect>();
    stars->startDelay = 0.3f;
    stars->scaleDuration = 0.6f;
    stars->delayBetweenStars = 0.2f;
    stars->scaleCurve = TROX::Easing::Smoothstep;
    // The list runs left, middle, right, and its order is what the effect receives. At x -80 and
    // 80 the outer stars are centred beyond the badge's own edges at -65 and 65, and the middle
    // one sits higher, which makes an arc.
    for (const Vec3 at : {Vec3{-80, 30, 0}, Vec3{0, 56, 0}, Vec3{80, 30, 0}})
        stars->stars.push_back(&kit.Image("Star", badge, "star", at, {40, 40})->GetNode());
    // The function is handed over uncalled, so no sparkle exists until the effect asks for one.
    auto* shower = kit.Node("Sparkles", badge)->AddComponent<TROX::OneStarEffect>();
    shower->starTemplate = MakeSparkle;
    shower->startDelay = 0.2f;
    shower->minActiveStars = 12;
    return badge;
}

// Makes a label and puts the counting component on the label's own node, so the two share one
// lifetime and one active state. The caller stores the returned counter in the form, which sets
// the number through it.
IncreaseNumber* Counter(SceneKit& kit, engine::Node* panel, const char* name, Vec3 at,
                        float fontSize, bool ticks) {
    // The box height follows the font: size 84 gives 109.2 and size 52 gives 67.6, so large digits
    // are not squeezed by a fixed height.
    engine::Text* label = W::PanelText(kit, panel,
                                       {.name = name,
                                        .text = "0",
                                        .position = at,
                                        .size = {440, fontSize * 1.3f},
                                        .fontSize = fontSize});
    auto* counter = label->GetNode().AddComponent<IncreaseNumber>();
    counter->numberLabel = label;
    // The game over form asks for sound on the score and not on the best score, so two counters
    // running together don't tick over each other.
    counter->sound = ticks;
    return counter;
}

// The panel reads from top to bottom: score, best score, replay, then a row of round buttons. The
// ad slot hangs from the form's node instead of the panel, so its position counts from the form's
// centre.
GameOverForm* BuildGameOver(SceneKit& kit, engine::Node* root) {
    auto [form, panel] = NewForm<GameOverForm>(
        kit, root, {.name = "GameOverForm", .title = "GAME OVER", .size = {600, 820}});
    W::PanelText(kit, panel,
                 {.name = "ScoreTitle",
                  .text = "SCORE",
                  .position = {0, 250, 0},
                  .size = {300, 44},
                  .fontSize = 34});
    form->scoreIncreaseNumber = Counter(kit, panel, "Score", {0, 175, 0}, 84, true);
    W::PanelText(kit, panel,
                 {.name = "BestTitle",
                  .text = "BEST",
                  .position = {0, 85, 0},
                  .size = {300, 40},
                  .fontSize = 30});
    form->highScoreIncreaseNumber = Counter(kit, panel, "Best", {0, 30, 0}, 52, false);
    // The badge is built complete and then hidden, which leaves the form one flag to set when
    // there is a new record.
    form->newNode = BuildNewBadge(kit, panel);
    form->newNode->SetActiveFlag(false);
    W::Button(kit, panel,
              {.name = "Replay",
               .sprite = "button_green",
               .icon = "icon_replay",
               .label = "REPLAY",
               .position = {0, -110, 0},
               .size = BUTTON,
               .click = GAME_CLICK(GameOverForm, OnPlayClick, form)});
    // A table keeps the four buttons alike: they differ in name, pictures and click, while size,
    // height and spacing are set once in the loop.
    const struct {
        const char* name;
        const char* sprite;
        const char* icon;
        ClickBinding click;
    } row[] = {
        {"Home", "button_round_orange", "icon_home", GAME_CLICK(GameOverForm, OnHomeClick, form)},
        {"Rank", "button_round_blue", "icon_rank", GAME_CLICK(GameOverForm, OnRankClick, form)},
        {"Share", "button_round_green", "icon_share", GAME_CLICK(GameOverForm, OnShareClick, form)},
        {"Rate", "button_round_orange", "icon_rate", GAME_CLICK(GameOverForm, OnRateClick, form)},
    };
    // Four buttons 130 apart span 390, so starting at -195 centres the row: -195, -65, 65, 195. A
    // fifth button would need a start of -260 to stay centred.
    float x = -195;
    // The rows are const, so each click binding is copied into its button and not moved out of the
    // table.
    for (const auto& button : row) {
        W::Button(kit, panel,
                  {.name = button.name,
                   .sprite = button.sprite,
                   .icon = button.icon,
                   .position = {x, -255, 0},
                   .size = W::ROUND,
                   .click = button.click});
        x += 130;
    }
    // Between the panel and the banner's strip at the bottom.
    form->googleAdsNaiveItem = W::AdSlot(kit, &form->GetNode(), {0, -466, 0}, {600, 124});
    return form;
}

GiftForm* BuildGift(SceneKit& kit, engine::Node* root) {
    auto [form, panel] = NewForm<GiftForm>(
        kit, root, {.name = "GiftForm", .title = "FREE GIFT", .size = {560, 640}});
    // Made before the box at the same centre, so it lies behind it: 260 against 190 leaves a glow
    // of 35 on each side. As a sibling of the box, it turns at its own rate and does not rock.
    engine::Node* glow = &kit.Image("Glow", panel, "star", {0, 110, 0}, {260, 260})->GetNode();
    glow->AddComponent<TROX::Rotate>()->rotationSpeed = 40;
    engine::Node* box = &kit.Image("Box", panel, "gift_box", {0, 110, 0}, {190, 190})->GetNode();
    // The box rocks from side to side, and now and then spins on its own.
    auto* rock = box->AddComponent<RotateEffectPingPong>();
    // The swing is symmetric about upright, from -10 to 10, and looping keeps it going for as long
    // as the form is open.
    rock->loop = true;
    rock->angleStart = -10;
    rock->angleEnd = 10;
    rock->rotateDuration = 0.5f;
    rock->delayBetweenPingPong = 0.05f;
    // The ribbon is a child of the box, so it rocks along with it and adds its own spin on top.
    // Parented to the panel, it would stay still while the box moved beneath it.
    auto* spin = kit.Image("Ribbon", box, "star", {0, 70, 0}, {60, 60})
                     ->GetNode()
                     .AddComponent<TROX::RotateEffect>();
    spin->startDelay = 1.2f;
    spin->duration = 1.5f;
    spin->maxRotationSpeed = 600;
    spin->loopEffect = true;
    // Two separate ways to the gift, each with its own handler in the form; the close button below
    // is the third way out.
    W::Button(kit, panel,
              {.name = "Claim",
               .sprite = "button_green",
               .icon = "icon_video",
               .label = "CLAIM",
               .position = {0, -90, 0},
               .size = BUTTON,
               .click = GAME_CLICK(GiftForm, onClaimClick, form)});
    W::Button(kit, panel,
              {.name = "Free",
               .sprite = "button_blue",
               .icon = "icon_gift",
               .label = "FREE",
               .position = {0, -215, 0},
               .size = BUTTON,
               .click = GAME_CLICK(GiftForm, onFreeGiftClick, form)});
    CloseButton(kit, panel, GAME_CLICK(GiftForm, onCloseClick, form));
    return form;
}

// RankBuilder supplies both the panel size and the contents, so the two cannot drift apart. It
// gets the form by reference to fill in the fields that belong to the list.
RankForm* BuildRank(SceneKit& kit, engine::Node* root) {
    auto [form, panel] = NewForm<RankForm>(
        kit, root, {.name = "RankForm", .title = "RANKING", .size = RankBuilder::RANK_PANEL});
    RankBuilder::Rank(kit, panel, *form);
    return form;
}

// The input is assembled from parts: an image that catches the tap, one text for what is typed,
// one for the hint, and a TextInput on the image's node that ties them together.
UpdateNickNameForm* BuildNickname(SceneKit& kit, engine::Node* root) {
    auto [form, panel] = NewForm<UpdateNickNameForm>(
        kit, root, {.name = "UpdateNickNameForm", .title = "NICKNAME", .size = {560, 560}});
    W::PanelText(kit, panel,
                 {.name = "Prompt",
                  .text = "Your name on the leaderboard",
                  .position = {0, 120, 0},
                  .size = {480, 40},
                  .fontSize = 25});
    engine::Image* field = kit.Image("Input", panel, "input_bg", {0, 20, 0}, {460, 84});
    // Images made by the kit need this switched on where they should receive touches; the field is
    // a plain image, so without it a tap would not reach the input.
    field->SetRaycastTarget(true);
    engine::Text* text = W::PanelText(
        kit, &field->GetNode(), {.name = "Text", .text = "", .size = {420, 60}, .fontSize = 34});
    // The hint has the same centre and the same 420 x 60 box as the typed text, so one takes the
    // other's place without a jump. The field is 460 wide, which leaves a margin of 20 at each
    // end.
    engine::Text* hint = kit.Label("Placeholder", &field->GetNode(), "Tap to type", {}, {420, 60},
                                   30, {0.45f, 0.35f, 0.28f, 0.8f});
    // The hint blinks softly until the player types.
    auto* blink = hint->GetNode().AddComponent<FadeEfffectPingpong>();
    blink->minAlpha = 0.35f;
    blink->startDelay = 0.2f;
    blink->duration = 0.9f;
    blink->loopEffect = true;
    form->nickNameInputField = field->GetNode().AddComponent<engine::TextInput>();
    // Order matters here: the first label shows the typed text, the second the hint.
    form->nickNameInputField->SetLabels(text, hint);
    form->nickNameInputField->SetCharacterLimit(NICKNAME_LIMIT);
    // Enter and the OK button below end in the same handler, so checks on the name belong in
    // OnConfirmClick and not in either of the two paths. The lambda holds a plain pointer to the
    // form, whose node is also the ancestor of the input.
    form->nickNameInputField->SetOnSubmit([form] { form->OnConfirmClick(); });  // Enter
    W::Button(kit, panel,
              {.name = "Confirm",
               .sprite = "button_green",
               .label = "OK",
               .position = {0, -130, 0},
               .size = BUTTON,
               .click = GAME_CLICK(UpdateNickNameForm, OnConfirmClick, form)});
    CloseButton(kit, panel, GAME_CLICK(UpdateNickNameForm, OnCloseClick, form));
    // Centred at -424 and 200 high, the slot spans -524 to -324 on the form's node.
    form->googleAdsNaiveItem = W::AdSlot(kit, &form->GetNode(), {0, -424, 0}, {600, 200});
    return form;
}

}  // namespace

// The order of these calls is the stacking order: ranking is built after game over, so it covers
// that form when opened from its Rank button, and the nickname form lies above both. A new form
// must be placed after those it has to cover.
void FormsBuilder::Build(SceneKit& kit, engine::Node* root, Game& game) {
    game.pauseForm = BuildPause(kit, root);
    game.reviveForm = BuildRevive(kit, root);
    game.gameOverForm = BuildGameOver(kit, root);
    game.giftForm = BuildGift(kit, root);
    game.rankForm = BuildRank(kit, root);
    game.updateNickNameForm = BuildNickname(kit, root);
}

}  // namespace GAME
