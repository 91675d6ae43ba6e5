/*
 * Switches the overlays around the field on and off and animates the shooter's hand and the
 * tutorial finger. Danger, flash, chat and combo overlays go away through a delayed call, while
 * the alert and the tap prompt stay until they are hidden explicitly. The two animations are
 * routines of this component that move a node a little each frame. ShootBall stops them before it
 * starts a new hand dip, so a shot ends the finger sweep as well.
 */
#include "core/GameDecoration.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/Message.h"
#include "core/Music.h"
#include "engine/Node.h"
#include "engine/RoutineWaits.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Text.h"
#include "persistence/SaveData.h"

namespace GAME {

namespace {
constexpr float DANGER_TIME = 1;
constexpr float FLASH_TIME = 1;
constexpr float DINASAUR_CHAT_TIME = 2;
constexpr float COMBO_TIME = 1;
constexpr int FIRST_COMBO = 3;
constexpr float FINGER_SWEEP = 170;  // each side of the aim line's middle
constexpr float FINGER_SWEEP_TIME = 1.4f;
constexpr float FINGER_REST_TIME = 0.4f;  // the release, before the sweep back  // the combo
                                          // message starts at the third scoring shot in a row

void Show(engine::Node* node, bool visible) {
    // Nodes may be left unset in the scene; a null one is skipped here, so callers pass their
    // fields unchecked.
    if (node)
        node->SetActiveFlag(visible);
}
}  // namespace

void GameDecoration::Init(GameManager* manager) {
    gameManager = manager;
    music = manager->music;
    // The banner's text is sized once for its longest message, so that showing one in play
    // does not reach the heap.
    if (chatLabel) {
        // The label's text is copied first because the sizing overwrites it, and it is put back
        // afterwards. COMBOS must hold at least one message, as the result of max_element is
        // dereferenced.
        const std::string shown = chatLabel->GetText();
        chatLabel->SetText(*std::max_element(
            Message::COMBOS.begin(), Message::COMBOS.end(),
            [](std::string_view a, std::string_view b) { return a.size() < b.size(); }));
        chatLabel->SetText(shown);
    }
}

void GameDecoration::Reset() {
    // The rest height is set before the hand is placed with it; HandEffect later dips from the
    // same value.
    startHandY = -560;
    HideAlert();
    HideDanger();
    HideFlash();
    if (handNode) {
        engine::Vec3 p = handNode->LocalPosition();
        handNode->SetLocalPosition({p.x, startHandY, p.z});
    }
    HideChatNode();
    HideDinasaurChat();
    HideTapToPlay();
}

void GameDecoration::ShowAlert() {
    Show(alertNode, true);
}
void GameDecoration::HideAlert() {
    Show(alertNode, false);
}
// Each show schedules its own hide and cancels none, so a second show within the delay is
// hidden by the first one's hide.
void GameDecoration::ShowDanger() {
    Show(dangerNode, true);
    CallLater(&GameDecoration::HideDanger, DANGER_TIME);
}

void GameDecoration::HideDanger() {
    Show(dangerNode, false);
}
void GameDecoration::ShowFlash() {
    Show(flashNode, true);
    CallLater(&GameDecoration::HideFlash, FLASH_TIME);
}

void GameDecoration::HideFlash() {
    Show(flashNode, false);
}
void GameDecoration::ShowDinasaurChat() {
    Show(dinasaurChatNode, true);
    CallLater(&GameDecoration::HideDinasaurChat, DINASAUR_CHAT_TIME);
}

void GameDecoration::HideDinasaurChat() {
    Show(dinasaurChatNode, false);
}
void GameDecoration::ShowCombo(int countCombo) {
    const int index = countCombo - FIRST_COMBO;
    // A count of 3 gives index 0, the first message. A count of 2 gives -1, and one past the last
    // message is out of range too: both hide the banner at once and play no sound.
    if (index < 0 || std::size_t(index) >= Message::COMBOS.size()) {
        HideChatNode();
        return;
    }
    Show(chatNode, true);
    if (chatLabel)
        chatLabel->SetText(Message::COMBOS[std::size_t(index)]);
    CallLater(&GameDecoration::HideChatNode, COMBO_TIME);
    music->PlayCombo(countCombo);
}

void GameDecoration::HideChatNode() {
    Show(chatNode, false);
}
void GameDecoration::ShowTapToPlay() {
    Show(tapToPlayNode, true);
    // The active flag keeps a repeated call from starting a second sweep on the same finger. The
    // node is switched on before the routine starts, because SweepFinger runs only while that flag
    // is set.
    if (aimTutorialNode && !aimTutorialNode->ActiveFlag() && !SaveData::IsAimTutorialDone()) {
        Show(aimTutorialNode, true);
        StartRoutine(SweepFinger());
    }
}

// Clearing the flag is also the signal that ends SweepFinger and MoveFinger. The tutorial is not
// marked as done here, so one hidden without a shot can appear again.
void GameDecoration::HideAimTutorial() {
    Show(aimTutorialNode, false);
}
void GameDecoration::HideTapToPlay() {
    Show(tapToPlayNode, false);
    HideAimTutorial();
}
void GameDecoration::ShootBall() {
    // Only a shot fired while the tutorial is showing marks it as done.
    if (aimTutorialNode && aimTutorialNode->ActiveFlag()) {
        HideAimTutorial();
        SaveData::SetAimTutorialDone();
    }
    // Shots can come faster than a dip lasts, and two dips would fight over the hand's position.
    // The new one starts from the rest height, not from where the hand was stopped, so the hand
    // does not drift.
    StopAllRoutines();
    StartRoutine(HandEffect());
}

engine::Routine GameDecoration::HandEffect() {
    const engine::Vec3 rest{0, startHandY, 0};
    const engine::Vec3 dipped{0, startHandY - HAND_DIP, 0};
    co_await MoveHand(rest, dipped, HAND_DIP_TIME);
    co_await MoveHand(dipped, rest, HAND_DIP_TIME);
}

engine::Routine GameDecoration::SweepFinger() {
    const engine::Vec3 left{-FINGER_SWEEP, 0, 0}, right{FINGER_SWEEP, 0, 0};
    // One round lasts 1.4 + 0.4 + 1.4 + 0.4 = 3.6 s. Hiding the tutorial cuts a sweep short, but
    // the rests still run before the loop tests the flag again. Without a finger node the sweeps
    // return at once, and the rests keep the loop from spinning within a frame.
    while (aimTutorialNode->ActiveFlag()) {
        co_await MoveFinger(left, right, FINGER_SWEEP_TIME);
        co_await engine::Seconds{FINGER_REST_TIME};
        co_await MoveFinger(right, left, FINGER_SWEEP_TIME);
        co_await engine::Seconds{FINGER_REST_TIME};
    }
}

engine::Routine GameDecoration::MoveFinger(engine::Vec3 from, engine::Vec3 to, float duration) {
    if (!aimTutorialFinger)
        co_return;
    for (float elapsed = 0; elapsed < duration && aimTutorialNode->ActiveFlag();
         elapsed += DeltaTime()) {
        // Halfway, at 0.7 s of 1.4 s, t is 0.5 and a finger that started at x = -170 is at 0.
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        aimTutorialFinger->SetLocalPosition(from + (to - from) * t);
        co_await engine::NextFrame{};
    }
    aimTutorialFinger->SetLocalPosition(to);
}

engine::Routine GameDecoration::MoveHand(engine::Vec3 from, engine::Vec3 to, float duration) {
    if (handSpine)
        handSpine->SetAnimation(0, "run", true);
    float elapsed = 0;
    while (elapsed < duration) {
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        handNode->SetLocalPosition(from + (to - from) * t);
        elapsed += DeltaTime();
        co_await engine::NextFrame{};
    }
    // HandEffect calls this twice, so the idle animation is also set briefly between the way down
    // and the way up. If a new shot stops the routine midway, this line is not reached and the new
    // dip restores idle at its end.
    if (handSpine)
        handSpine->SetAnimation(0, "idle", true);
    handNode->SetLocalPosition(to);
}

}  // namespace GAME
