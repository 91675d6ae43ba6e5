/*
 * Builds the game screen from the back to the front and gives GameManager a pointer to each part.
 * The helpers each make one group of nodes, set its component's fields and return that component;
 * Build stores them in the manager and links the parts that need each other. Much of the order
 * matters, since later siblings cover earlier ones. Parts that appear on an event are built here
 * and left switched off, so showing one takes a single flag.
 */
#include "app/GameScreenBuilder.h"

#include <string_view>
#include <utility>

#include "app/BallTemplates.h"
#include "app/EffectTemplates.h"
#include "app/SceneKit.h"
#include "app/WidgetBuilder.h"
#include "core/GameBall.h"
#include "core/GameBallNew.h"
#include "core/GameBallShoot.h"
#include "core/GameDecoration.h"
#include "core/GameEffect.h"
#include "core/GameEffectBonusFall.h"
#include "core/GameEffectChallenge.h"
#include "core/GameEffectChat.h"
#include "core/GameEffectExplose.h"
#include "core/GameEffectFall.h"
#include "core/GameEffectScore.h"
#include "core/GameHint.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/GameNodePool.h"
#include "core/GameX.h"
#include "core/HourGrass.h"
#include "core/IncreaseNumber.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Text.h"

namespace GAME {

namespace {

// The design canvas is 720 x 1280 with its origin at the centre. The field, the moving-ball
// layer, the effect layers and the shooter all sit at the origin, so that their local frames are
// one and the same (the rules compare positions across them).
constexpr engine::Vec3 LAUNCHER{0, -470, 0};
// The same size as the root canvas, so a full-screen layer centred at the origin covers it
// exactly.
constexpr engine::Vec2 FULL_SCREEN{720, 1280};

// Each effect has its own node under the hub, and the hub keeps the pointers, so the manager
// reaches the effects through this one component. The effect nodes stay at the origin, which keeps
// their frames equal to the field's.
GameEffect* BuildEffects(SceneKit& kit, engine::Node* screen) {
    engine::Node* node = kit.Node("Effects", screen, {}, FULL_SCREEN);
    auto* hub = node->AddComponent<GameEffect>();
    hub->gameEffectExplose = kit.Node("Explose", node)->AddComponent<GameEffectExplose>();
    hub->gameEffectFall = kit.Node("Fall", node)->AddComponent<GameEffectFall>();
    hub->gameEffectBonusFall = kit.Node("BonusFall", node)->AddComponent<GameEffectBonusFall>();
    hub->gameEffectScore = kit.Node("Score", node)->AddComponent<GameEffectScore>();
    hub->gameEffectChat = kit.Node("Chat", node)->AddComponent<GameEffectChat>();
    engine::Node* banners = kit.Node("Challenge", node);
    auto* challenge = banners->AddComponent<GameEffectChallenge>();
    // The two banners share one place and size, since they report opposite results of the same
    // challenge.
    challenge->challengeCompletedNode =
        &kit.Image("Completed", banners, "banner_completed", {0, 120, 0}, {600, 200})->GetNode();
    challenge->challengeFailureNode =
        &kit.Image("Failure", banners, "banner_failed", {0, 120, 0}, {600, 200})->GetNode();
    // The words sit on the ribbon's band (432 x 84, a little below the middle) and fit it.
    const std::pair<engine::Node*, std::string_view> words[] = {
        {challenge->challengeCompletedNode, "CHALLENGE COMPLETED"},
        {challenge->challengeFailureNode, "CHALLENGE FAILED"},
    };
    // Each title is a child of its banner, so hiding the banner hides the words too.
    for (const auto& [banner, text] : words) {
        WidgetBuilder::Title(kit, banner,
                             {.name = "Text",
                              .text = text,
                              .position = {0, -8, 0},
                              .size = {420, 70},
                              .fontSize = 28});
    }
    // The banners are hidden and not the node that carries GameEffectChallenge, so the component
    // itself stays active and can show them.
    challenge->challengeCompletedNode->SetActiveFlag(false);
    challenge->challengeFailureNode->SetActiveFlag(false);
    hub->gameEffectChallenge = challenge;
    return hub;
}

// Images and balls are kept apart: the pictures are fixed, and the three empty nodes are the
// places GameBallShoot works with.
GameBallShoot* BuildShooter(SceneKit& kit, engine::Node* screen) {
    engine::Node* node = kit.Node("Shooter", screen);
    kit.Image("Launcher", node, "launcher", LAUNCHER + engine::Vec3{0, -20, 0}, {130, 70});
    // The slot picture and the "Next" node below use the same offset, which puts both at (-200,
    // -425). Move one without the other and the waiting ball leaves its slot.
    kit.Image("NextSlot", node, "next_slot", LAUNCHER + engine::Vec3{-200, 45, 0}, {96, 96});
    auto* shooter = node->AddComponent<GameBallShoot>();
    // The Move node stays at the origin, so positions under it can be compared directly with those
    // in the field, while Shoot sits at the launcher.
    shooter->moveNode = kit.Node("Move", node);
    shooter->shootNode = kit.Node("Shoot", node, LAUNCHER);
    shooter->nextNode = kit.Node("Next", node, LAUNCHER + engine::Vec3{-200, 45, 0});
    return shooter;
}

GameHint* BuildAimArea(SceneKit& kit, engine::Node* screen) {
    // The aim area covers the play area below the score panel, down to the strip the bottom
    // banner keeps; it takes every touch there.
    engine::Image* area = kit.Image("AimArea", screen, "", {0, -15, 0}, {720, 1030});
    // Fully transparent and without a picture, but still a touch target. Centred at -15 and 1030
    // high, it reaches from 500, the lower edge of the score panel, down to -530. Hiding it by its
    // active flag instead would end the aiming.
    area->SetColor({1, 1, 1, 0});
    area->SetRaycastTarget(true);
    auto* hint = area->GetNode().AddComponent<GameHint>();
    // The aim starts from the same point as the shot, because both use LAUNCHER.
    hint->rootNode = kit.Node("AimOrigin", screen, LAUNCHER, {1, 1});
    engine::Image* arrow = kit.Image("Arrow", hint->rootNode, "arrow", {}, {24, 300});
    // The pivot is the middle of the arrow's lower edge, so it turns about the launcher and points
    // away from it. With a centred pivot, it would swing around its own middle.
    arrow->GetNode().SetPivot({0.5f, 0});
    arrow->GetNode().SetActiveFlag(false);
    hint->lineNode = &arrow->GetNode();
    return hint;
}

// Gathers the hints and alarms that lie over the field. The component stays active on its own node
// and switches the separate pieces on when they are needed.
GameDecoration* BuildDecoration(SceneKit& kit, engine::Node* screen) {
    engine::Node* node = kit.Node("Decoration", screen, {}, FULL_SCREEN);
    auto* deco = node->AddComponent<GameDecoration>();
    deco->handSpine = EffectTemplates::MakeHand(kit.GetScene(), node, {0, -560, 0});
    // The node is taken from the animation, so both fields refer to the same hand. It is not in
    // the list of hidden nodes below.
    deco->handNode = &deco->handSpine->GetNode();
    deco->alertNode = &kit.Image("Alert", node, "alert_overlay", {}, FULL_SCREEN)->GetNode();
    deco->dangerNode = &kit.Image("Danger", node, "danger_overlay", {}, FULL_SCREEN)->GetNode();
    deco->flashNode = &kit.Image("Flash", node, "flash_overlay", {}, FULL_SCREEN)->GetNode();
    deco->chatNode = kit.Node("Combo", node, {0, 120, 0}, {640, 110});
    // Sized so that the longest message, "CRETACEOUS COMBO", fits the width.
    deco->chatLabel =
        kit.Label("Text", deco->chatNode, "", {}, {640, 110}, 52, {1, 0.85f, 0.2f, 1});
    // The text starts empty, so the style has to be set here for whatever message comes later.
    deco->chatLabel->SetBold(true);
    deco->chatLabel->SetOutline({0.35f, 0.1f, 0, 1}, 4);
    // The body stays in view and just its speech bubble is hidden. The bubble's place counts from
    // the dinosaur: (-250, -525) plus (90, 120) puts it at (-160, -405) on the canvas.
    engine::Node* dino = kit.Node("Dinosaur", node, {-250, -525, 0});
    kit.Image("Body", dino, "dinosaur", {}, {150, 150});
    deco->dinasaurChatNode =
        &kit.Image("Chat", dino, "chat_bubble", {90, 120, 0}, {210, 100})->GetNode();
    kit.Label("Text", deco->dinasaurChatNode, "NEW EGG!", {0, 8, 0}, {190, 60}, 28,
              {0.35f, 0.2f, 0.1f, 1});
    deco->tapToPlayNode = kit.Node("TapToPlay", node, {0, -250, 0}, {500, 120});
    engine::Text* tap = kit.Label("Text", deco->tapToPlayNode, "TAP TO PLAY", {}, {500, 80}, 52);
    tap->SetBold(true);
    tap->SetOutline({0.2f, 0.1f, 0.05f, 0.9f}, 4);
    deco->aimTutorialNode = kit.Node("AimTutorial", node, {0, -120, 0}, {660, 220});
    engine::Text* lesson = kit.Label("Text", deco->aimTutorialNode, "DRAG TO AIM, RELEASE TO SHOOT",
                                     {0, 70, 0}, {660, 60}, 34);
    lesson->SetBold(true);
    lesson->SetOutline({0.2f, 0.1f, 0.05f, 0.9f}, 3);
    deco->aimTutorialFinger =
        &kit.Image("Finger", deco->aimTutorialNode, "hand_palm", {0, -30, 0}, {90, 90})->GetNode();
    // Overlays that cover the whole screen are among these, so one left out of the list would lie
    // over the game from the start.
    for (engine::Node* hidden :
         {deco->alertNode, deco->dangerNode, deco->flashNode, deco->chatNode,
          deco->dinasaurChatNode, deco->tapToPlayNode, deco->aimTutorialNode}) {
        hidden->SetActiveFlag(false);
    }
    return deco;
}

// Digits on the score panel: bold, with a dark outline.
engine::Text* PanelNumber(SceneKit& kit, engine::Node* parent, const char* name, engine::Vec3 at,
                          engine::Vec2 size, float fontSize) {
    engine::Text* label = kit.Label(name, parent, "0", at, size, fontSize);
    label->SetBold(true);
    label->SetOutline({0.25f, 0.12f, 0.05f, 1}, 3);
    return label;
}

// The counting component shares the label's node. Both score counters and the best score come from
// here, so they look and count alike.
IncreaseNumber* Counter(SceneKit& kit, engine::Node* parent, const char* name, engine::Vec3 at,
                        float fontSize) {
    engine::Text* label = PanelNumber(kit, parent, name, at, {260, 56}, fontSize);
    auto* counter = label->GetNode().AddComponent<IncreaseNumber>();
    counter->numberLabel = label;
    return counter;
}

// Two layouts share the panel, normal play and challenge, each under a node of its own, so
// switching mode means swapping two flags. The pause button belongs to neither and stays in both.
GameInfo* BuildInfo(SceneKit& kit, engine::Node* screen) {
    engine::Node* node = kit.Node("Info", screen, {0, 570, 0}, {720, 140});
    kit.Image("Panel", node, "panel_score", {}, {720, 140});
    auto* info = node->AddComponent<GameInfo>();
    info->normalNode = kit.Node("Normal", node);
    kit.Label("ScoreTitle", info->normalNode, "SCORE", {0, 34, 0}, {200, 30}, 22);
    // The list receives the normal layout's counter first and the challenge's second, so the score
    // can be sent to both, whichever is showing.
    info->scoreIncreaseNumbers.push_back(Counter(kit, info->normalNode, "Score", {0, -6, 0}, 46));
    kit.Label("BestTitle", info->normalNode, "BEST", {-230, 34, 0}, {200, 30}, 22);
    info->highScoreIncreaseNumber = Counter(kit, info->normalNode, "Best", {-230, -4, 0}, 34);
    info->challengeNode = kit.Node("Challenge", node);
    kit.Label("ScoreTitle", info->challengeNode, "SCORE", {-120, 34, 0}, {200, 30}, 22);
    info->scoreIncreaseNumbers.push_back(
        Counter(kit, info->challengeNode, "Score", {-120, -6, 0}, 42));
    info->playerChallengeNameLabel =
        kit.Label("Rival", info->challengeNode, "", {110, 34, 0}, {220, 30}, 22);
    // The rival's score reads like the player's own, beside it.
    info->playerChallengeScoreLabel =
        PanelNumber(kit, info->challengeNode, "RivalScore", {110, -6, 0}, {220, 56}, 42);
    // Normal play is the starting layout. Both layouts occupy the same area, so they must not be
    // on together.
    info->challengeNode->SetActiveFlag(false);
    engine::Image* pause = kit.Image("Pause", node, "button_round_orange", {290, 0, 0}, {96, 96});
    // The image needs to take touches for the button on its node to be pressed; the icon is a
    // child and adds just the picture.
    pause->SetRaycastTarget(true);
    kit.Image("Icon", &pause->GetNode(), "icon_pause", {}, {52, 52});
    GAME_CLICK(GameInfo, onPauseClick, info)
        .BindTo(*pause->GetNode().AddComponent<engine::Button>());
    return info;
}

// The pool receives functions, not nodes, so nothing is created here. A kind added to the enum
// needs its line here before the pool can supply it.
GameNodePool* BuildPools(engine::Node* screen, SceneKit& kit) {
    auto* pool = kit.Node("Pools", screen)->AddComponent<GameNodePool>();
    using Kind = GameNodePool::Kind;
    pool->SetTemplate(Kind::Ball, BallTemplates::MakeBall);
    pool->SetTemplate(Kind::BallShoot, BallTemplates::MakeBallShoot);
    pool->SetTemplate(Kind::BallNew, BallTemplates::MakeBallNew);
    pool->SetTemplate(Kind::BallBonusFall, EffectTemplates::MakeBallBonusFall);
    pool->SetTemplate(Kind::BallFall, EffectTemplates::MakeBallFall);
    pool->SetTemplate(Kind::Score, EffectTemplates::MakeScore);
    pool->SetTemplate(Kind::PlayerChat, EffectTemplates::MakePlayerChat);
    pool->SetTemplate(Kind::BallExplose, EffectTemplates::MakeBallExplose);
    pool->SetTemplate(Kind::BallX, EffectTemplates::MakeBallX);
    return pool;
}

}  // namespace

// The manager's fields are filled while the screen is inactive, so the manager finds them set when
// it wakes up. The caller provides the inactive screen and the music player.
GameManager* GameScreenBuilder::Build(SceneKit& kit, engine::Node* screen, Music* music) {
    kit.Image("Background", screen, "background_game", {}, FULL_SCREEN);
    kit.Image("BottomLine", screen, "bottom_line", {0, -372, 0}, {560, 8});
    auto* manager = screen->AddComponent<GameManager>();
    manager->music = music;
    manager->gameBall = kit.Node("Field", screen)->AddComponent<GameBall>();
    manager->gameBallNew = kit.Node("BallNewLayer", screen)->AddComponent<GameBallNew>();
    manager->gameEffect = BuildEffects(kit, screen);
    manager->gameBallShoot = BuildShooter(kit, screen);
    // Made after the shooter and before the decoration on purpose. The stone's upper edge is at
    // -480 and the launcher reaches from -525 to -455, so its foot disappears behind the stone,
    // while the dinosaur stands in front of it.
    kit.Image("Stone", screen, "stone", {0, -560, 0}, {720, 160});
    manager->gameDecoration = BuildDecoration(kit, screen);
    manager->gameHint = BuildAimArea(kit, screen);
    // Above the banner's strip, where it stays in sight.
    engine::Node* hourglass = kit.Node("HourGlass", screen, {265, -465, 0}, {70, 100});
    kit.Image("Frame", hourglass, "hourglass_frame", {}, {70, 100});
    auto* glass = hourglass->AddComponent<HourGrass>();
    // The two halves are 36 high and centred at 20 and -20, which leaves a neck of 4 between them.
    // Vertical fill lets the sand level be changed by a fill amount, without resizing the image.
    glass->topSprite = kit.Image("Top", hourglass, "hourglass_sand_top", {0, 20, 0}, {46, 36});
    glass->topSprite->SetFillMethod(engine::FillMethod::Vertical);
    glass->bottomSprite =
        kit.Image("Bottom", hourglass, "hourglass_sand_bottom", {0, -20, 0}, {46, 36});
    glass->bottomSprite->SetFillMethod(engine::FillMethod::Vertical);
    // Linked here because the ball layer was made earlier, when the hourglass did not exist yet.
    manager->gameBallNew->hourGrass = glass;
    manager->gameInfo = BuildInfo(kit, screen);
    // In the upper left corner, just under the score panel, whose lower edge is at 500.
    manager->gameX = kit.Node("Multipliers", screen, {-290, 455, 0})->AddComponent<GameX>();
    manager->gameNodePool = BuildPools(screen, kit);
    return manager;
}

}  // namespace GAME
