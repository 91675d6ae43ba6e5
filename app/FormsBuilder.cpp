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

constexpr engine::Vec2 BUTTON{340, 104};
constexpr int NICKNAME_LIMIT = 20;

// The panel eases in as the form opens.
void FadeIn(engine::Node* panel) {
    auto* fade = panel->AddComponent<FadeEffect>();
    fade->startDelay = 0;
    fade->duration = 0.25f;
}

// A form with its component, its panel easing in as it opens.
template <class F>
std::pair<F*, engine::Node*> NewForm(SceneKit& kit, engine::Node* root, std::string_view name,
                                     std::string_view title, engine::Vec2 size) {
    auto [node, panel] = W::Form(kit, root, name, title, size);
    FadeIn(panel);
    return {node->AddComponent<F>(), panel};
}

// A close button astride the panel's top right corner, clear of the header ribbon's tail.
void CloseButton(SceneKit& kit, engine::Node* panel, std::string_view handler,
                 std::function<void()> onClick) {
    const engine::Vec2 half = panel->Size() * 0.5f;
    W::Button(kit, panel, "Close", "button_round_red", "icon_close", "",
              {half.x - 14, half.y - 14, 0}, {86, 86}, handler, std::move(onClick));
}

PauseForm* BuildPause(SceneKit& kit, engine::Node* root) {
    auto [form, panel] = NewForm<PauseForm>(kit, root, "PauseForm", "PAUSED", {560, 700});
    W::Button(kit, panel, "Resume", "button_green", "icon_play", "RESUME", {0, 170, 0}, BUTTON,
              "PauseForm.OnResumeClick", [form] { form->OnResumeClick(); });
    W::Button(kit, panel, "Restart", "button_blue", "icon_restart", "RESTART", {0, 40, 0}, BUTTON,
              "PauseForm.OnResetClick", [form] { form->OnResetClick(); });
    W::Button(kit, panel, "Home", "button_orange", "icon_home", "HOME", {0, -90, 0}, BUTTON,
              "PauseForm.OnHomeClick", [form] { form->OnHomeClick(); });
    W::SwitchButtons(kit, panel, *form, "PauseForm", -240);
    return form;
}

ReviveForm* BuildRevive(SceneKit& kit, engine::Node* root) {
    auto [form, panel] = NewForm<ReviveForm>(kit, root, "ReviveForm", "CONTINUE?", {560, 660});
    form->reviveTimeLabel = W::PanelText(kit, panel, "Time", "10", {0, 135, 0}, {200, 120}, 100);
    kit.Image("BarBack", panel, "bar_bg", {0, 25, 0}, {420, 36});
    form->reviveProgressBar = kit.Image("Bar", panel, "bar_fill", {0, 25, 0}, {408, 26});
    W::PanelText(kit, panel, "Offer", "Watch a video to keep playing", {0, -45, 0}, {480, 40}, 26);
    engine::Button* revive =
        W::Button(kit, panel, "Revive", "button_green", "icon_video", "REVIVE", {0, -155, 0},
                  BUTTON, "ReviveForm.OnReviveClick", [form] { form->OnReviveClick(); });
    // A nudge now and then draws the eye to the offer. On the icon: the button itself scales
    // when pressed.
    auto* shake = revive->GetNode().FindChild("Icon")->AddComponent<TROX::ShakeEffect>();
    shake->shakeAngle = 12;
    shake->shakeSpeed = 3;
    shake->duration = 0.7f;
    shake->restDuration = 1.3f;
    CloseButton(kit, panel, "ReviveForm.OnCloseClick", [form] { form->OnCloseClick(); });
    return form;
}

engine::Node* MakeSparkle(engine::Scene& scene) {
    SceneKit kit(scene);
    return &kit.Image("Sparkle", nullptr, "star", {}, {48, 48})->GetNode();
}

// The badge of a new record pops in with a row of stars and a shower of sparkles.
engine::Node* BuildNewBadge(SceneKit& kit, engine::Node* panel) {
    engine::Node* badge = kit.Node("New", panel, {170, 250, 0}, {130, 72});
    kit.Image("Badge", badge, "badge_new", {}, {130, 72});
    W::Title(kit, badge, "Text", "NEW", {0, 2, 0}, {110, 50}, 34);
    auto* pop = badge->AddComponent<TROX::ScaleEffect>();
    pop->minScale = 0.2f;
    pop->maxScale = 1;
    pop->overshootScale = 0.25f;
    pop->startDelay = 0;
    pop->duration = 0.5f;
    pop->loopEffect = false;
    auto* stars = badge->AddComponent<TROX::StarEffect>();
    stars->startDelay = 0.3f;
    stars->scaleDuration = 0.6f;
    stars->delayBetweenStars = 0.2f;
    stars->scaleCurve = TROX::Easing::Smoothstep;
    for (const Vec3 at : {Vec3{-80, 30, 0}, Vec3{0, 56, 0}, Vec3{80, 30, 0}})
        stars->stars.push_back(&kit.Image("Star", badge, "star", at, {40, 40})->GetNode());
    auto* shower = kit.Node("Sparkles", badge)->AddComponent<TROX::OneStarEffect>();
    shower->starTemplate = MakeSparkle;
    shower->startDelay = 0.2f;
    shower->minActiveStars = 12;
    return badge;
}

IncreaseNumber* Counter(SceneKit& kit, engine::Node* panel, const char* name, Vec3 at,
                        float fontSize, bool ticks) {
    engine::Text* label = W::PanelText(kit, panel, name, "0", at, {440, fontSize * 1.3f}, fontSize);
    auto* counter = label->GetNode().AddComponent<IncreaseNumber>();
    counter->numberLabel = label;
    counter->sound = ticks;
    return counter;
}

GameOverForm* BuildGameOver(SceneKit& kit, engine::Node* root) {
    auto [form, panel] = NewForm<GameOverForm>(kit, root, "GameOverForm", "GAME OVER", {600, 820});
    W::PanelText(kit, panel, "ScoreTitle", "SCORE", {0, 250, 0}, {300, 44}, 34);
    form->scoreIncreaseNumber = Counter(kit, panel, "Score", {0, 175, 0}, 84, true);
    W::PanelText(kit, panel, "BestTitle", "BEST", {0, 85, 0}, {300, 40}, 30);
    form->highScoreIncreaseNumber = Counter(kit, panel, "Best", {0, 30, 0}, 52, false);
    form->newNode = BuildNewBadge(kit, panel);
    form->newNode->SetActiveFlag(false);
    W::Button(kit, panel, "Replay", "button_green", "icon_replay", "REPLAY", {0, -110, 0}, BUTTON,
              "GameOverForm.OnPlayClick", [form] { form->OnPlayClick(); });
    const struct {
        const char* name;
        const char* sprite;
        const char* icon;
        const char* handler;
        void (GameOverForm::*click)();
    } row[] = {
        {"Home", "button_round_orange", "icon_home", "GameOverForm.OnHomeClick",
         &GameOverForm::OnHomeClick},
        {"Rank", "button_round_blue", "icon_rank", "GameOverForm.OnRankClick",
         &GameOverForm::OnRankClick},
        {"Share", "button_round_green", "icon_share", "GameOverForm.OnShareClick",
         &GameOverForm::OnShareClick},
        {"Rate", "button_round_orange", "icon_rate", "GameOverForm.OnRateClick",
         &GameOverForm::OnRateClick},
    };
    float x = -195;
    for (const auto& button : row) {
        W::Button(kit, panel, button.name, button.sprite, button.icon, "", {x, -255, 0}, W::ROUND,
                  button.handler, [form, click = button.click] { (form->*click)(); });
        x += 130;
    }
    form->googleAdsNaiveItem = W::AdSlot(kit, &form->GetNode(), {0, -530, 0}, {600, 200});
    return form;
}

GiftForm* BuildGift(SceneKit& kit, engine::Node* root) {
    auto [form, panel] = NewForm<GiftForm>(kit, root, "GiftForm", "FREE GIFT", {560, 640});
    engine::Node* glow = &kit.Image("Glow", panel, "star", {0, 110, 0}, {260, 260})->GetNode();
    glow->AddComponent<TROX::Rotate>()->rotationSpeed = 40;
    engine::Node* box = &kit.Image("Box", panel, "gift_box", {0, 110, 0}, {190, 190})->GetNode();
    // The box rocks from side to side, and now and then spins on its own.
    auto* rock = box->AddComponent<RotateEffectPingPong>();
    rock->loop = true;
    rock->angleStart = -10;
    rock->angleEnd = 10;
    rock->rotateDuration = 0.5f;
    rock->delayBetweenPingPong = 0.05f;
    auto* spin = kit.Image("Ribbon", box, "star", {0, 70, 0}, {60, 60})
                     ->GetNode()
                     .AddComponent<TROX::RotateEffect>();
    spin->startDelay = 1.2f;
    spin->duration = 1.5f;
    spin->maxRotationSpeed = 600;
    spin->loopEffect = true;
    W::Button(kit, panel, "Claim", "button_green", "icon_video", "CLAIM", {0, -90, 0}, BUTTON,
              "GiftForm.onClaimClick", [form] { form->onClaimClick(); });
    W::Button(kit, panel, "Free", "button_blue", "icon_gift", "FREE", {0, -215, 0}, BUTTON,
              "GiftForm.onFreeGiftClick", [form] { form->onFreeGiftClick(); });
    CloseButton(kit, panel, "GiftForm.onCloseClick", [form] { form->onCloseClick(); });
    return form;
}

RankForm* BuildRank(SceneKit& kit, engine::Node* root) {
    auto [form, panel] =
        NewForm<RankForm>(kit, root, "RankForm", "RANKING", RankBuilder::RANK_PANEL);
    RankBuilder::Rank(kit, panel, *form);
    return form;
}

UpdateNickNameForm* BuildNickname(SceneKit& kit, engine::Node* root) {
    auto [form, panel] =
        NewForm<UpdateNickNameForm>(kit, root, "UpdateNickNameForm", "NICKNAME", {560, 560});
    W::PanelText(kit, panel, "Prompt", "Your name on the leaderboard", {0, 120, 0}, {480, 40}, 25);
    engine::Image* field = kit.Image("Input", panel, "input_bg", {0, 20, 0}, {460, 84});
    field->SetRaycastTarget(true);
    engine::Text* text = W::PanelText(kit, &field->GetNode(), "Text", "", {}, {420, 60}, 34);
    engine::Text* hint = kit.Label("Placeholder", &field->GetNode(), "Tap to type", {}, {420, 60},
                                   30, {0.45f, 0.35f, 0.28f, 0.8f});
    // The hint blinks softly until the player types.
    auto* blink = hint->GetNode().AddComponent<FadeEfffectPingpong>();
    blink->minAlpha = 0.35f;
    blink->startDelay = 0.2f;
    blink->duration = 0.9f;
    blink->loopEffect = true;
    form->nickNameInputField = field->GetNode().AddComponent<engine::TextInput>();
    form->nickNameInputField->SetLabels(text, hint);
    form->nickNameInputField->SetCharacterLimit(NICKNAME_LIMIT);
    W::Button(kit, panel, "Confirm", "button_green", "", "OK", {0, -130, 0}, BUTTON,
              "UpdateNickNameForm.OnConfirmClick", [form] { form->OnConfirmClick(); });
    CloseButton(kit, panel, "UpdateNickNameForm.OnCloseClick", [form] { form->OnCloseClick(); });
    form->googleAdsNaiveItem = W::AdSlot(kit, &form->GetNode(), {0, -450, 0}, {600, 200});
    return form;
}

}  // namespace

void FormsBuilder::Build(SceneKit& kit, engine::Node* root, Game& game) {
    game.pauseForm = BuildPause(kit, root);
    game.reviveForm = BuildRevive(kit, root);
    game.gameOverForm = BuildGameOver(kit, root);
    game.giftForm = BuildGift(kit, root);
    game.rankForm = BuildRank(kit, root);
    game.updateNickNameForm = BuildNickname(kit, root);
}

}  // namespace GAME
