/*
 * Finds the component under a pointer and remembers each press by pointer id, so that later drags,
 * releases and exits reach the component that took the press, wherever the pointer has moved.
 * Presses and the focused input are raw pointers paired with a weak life token, which is tested
 * before a stored one is used. Until AttachScene has given a scene and a camera, nothing is hit.
 * Typed text goes to the focused input, while keys are only recorded as flags for others to read.
 */
#include "engine/InputRouter.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Graphic.h"
#include "engine/PointerHandler.h"
#include "engine/Scene.h"
#include "engine/TextInput.h"

namespace engine {

namespace {

// The topmost raycast target under the point in the node's subtree. Children draw over their
// node and later siblings over earlier ones, so the walk goes last child first and stops at the
// first hit instead of visiting the whole scene. The node is active in the tree: callers skip
// inactive ones before the call, as most of the scene's roots are (the pools' idle nodes).
Node* TopHit(Node* node, const WorldRect* clip, Vec2 world) {
    // Must outlive the loop over the children, since childClip may point at it.
    WorldRect inner;
    const WorldRect* childClip = clip;
    bool target = false;
    for (const auto& component : node->Components()) {
        if (!component->IsGraphic() || !component->Enabled())
            continue;
        const auto* graphic = static_cast<const Graphic*>(component.get());
        target = target || graphic->RaycastTarget();
        // Narrows the clip for the children only; the node itself is still tested against the clip
        // it was given.
        if (graphic->ClipsChildren()) {
            inner =
                childClip ? childClip->Intersect(graphic->WorldBounds()) : graphic->WorldBounds();
            childClip = &inner;
        }
    }
    const auto& children = node->Children();
    // Counts down without wrapping below zero: three children are visited as 2, 1, 0, and an empty
    // list not at all.
    for (std::size_t i = children.size(); i-- > 0;) {
        if (!children[i]->ActiveInTree())
            continue;
        if (Node* top = TopHit(children[i], childClip, world))
            return top;
    }
    // Reached only when no child was hit, so a node answers for itself last.
    return target && (!clip || clip->Contains(world)) && node->ContainsWorldPoint(world) ? node
                                                                                         : nullptr;
}

}  // namespace

void InputRouter::AttachScene(Scene* scene, const Camera* camera) {
    scene_ = scene;
    camera_ = camera;
    // Presses and focus point into the previous scene, so they are dropped, with no release or
    // exit sent.
    presses_.clear();
    focus_ = nullptr;
    focusLife_.reset();
}

Node* InputRouter::HitTest(Vec2 screen) const {
    if (!scene_ || !camera_)
        return nullptr;
    const Vec2 world = camera_->ScreenToWorld(Vec3(screen)).XY();
    const auto& roots = scene_->Roots();
    for (std::size_t i = roots.size(); i-- > 0;) {
        if (!roots[i]->ActiveInTree())
            continue;
        if (Node* top = TopHit(roots[i], nullptr, world))
            return top;
    }
    return nullptr;
}

// Climbs from the hit node, so a press on a label inside a button can reach the button's handler.
// owner is written only when a handler is found, so callers set it to null first.
PointerHandler* InputRouter::HandlerAt(Vec2 screen, Component** owner) const {
    for (Node* node = HitTest(screen); node; node = node->Parent()) {
        for (const auto& component : node->Components()) {
            if (!component->IsEnabledInActiveTree())
                continue;
            if (auto* handler = dynamic_cast<PointerHandler*>(component.get())) {
                if (owner)
                    *owner = component.get();
                return handler;
            }
        }
    }
    return nullptr;
}

InputRouter::Press* InputRouter::FindPress(int pointerId) {
    for (Press& press : presses_) {
        // A press whose owner is gone counts as none; its entry stays until the same pointer
        // presses again or a scene is attached.
        if (press.pointerId == pointerId)
            return press.ownerLife.expired() ? nullptr : &press;
    }
    return nullptr;
}

PointerEvent InputRouter::MakeEvent(int pointerId, Vec2 screen, Vec2 press) const {
    return PointerEvent{pointerId, screen, press};
}

void InputRouter::PointerDown(int pointerId, Vec2 screen) {
    Component* owner = nullptr;
    PointerHandler* handler = HandlerAt(screen, &owner);
    PressOn(pointerId, screen, owner, handler);
}

bool InputRouter::PointerDownOn(int pointerId, Vec2 screen, const Component& expected) {
    Component* owner = nullptr;
    PointerHandler* handler = HandlerAt(screen, &owner);
    // Where no handler is found owner is still null and cannot match, so focus and earlier presses
    // stay untouched.
    if (owner != &expected)
        return false;
    PressOn(pointerId, screen, owner, handler);
    return true;
}

void InputRouter::PressOn(int pointerId, Vec2 screen, Component* owner, PointerHandler* handler) {
    // One press per pointer: a second down without an up between them replaces the first, which
    // gets no release.
    presses_.erase(std::remove_if(presses_.begin(), presses_.end(),
                                  [&](const Press& p) { return p.pointerId == pointerId; }),
                   presses_.end());
    // Pressing anything but the focused input, even empty space, clears the focus. This comes
    // before OnPointerDown, so a focus set in there is kept.
    if (Focus() && owner != Focus())
        SetFocus(nullptr);
    if (!handler)
        return;
    presses_.push_back(Press{pointerId, screen, owner, owner->Life(), handler});
    handler->OnPointerDown(MakeEvent(pointerId, screen, screen));
}

void InputRouter::PointerDrag(int pointerId, Vec2 screen) {
    if (Press* press = FindPress(pointerId)) {
        // An owner disabled in mid-press misses the drag but keeps its press, so drags reach it
        // again once it is enabled.
        if (press->owner->IsEnabledInActiveTree()) {
            press->handler->OnDrag(MakeEvent(pointerId, screen, press->pressPosition));
        }
    }
}

void InputRouter::PointerUp(int pointerId, Vec2 screen) {
    Press* press = FindPress(pointerId);
    if (!press)
        return;
    // Copied and erased before the call, because the handler may change presses_ and leave the
    // pointer dangling. The press ends even if its owner is disabled and hears nothing.
    const Press released = *press;
    presses_.erase(presses_.begin() + (press - presses_.data()));
    if (released.owner->IsEnabledInActiveTree()) {
        released.handler->OnPointerUp(MakeEvent(pointerId, screen, released.pressPosition));
    }
}

void InputRouter::PointerExit(int pointerId, Vec2 screen) {
    // Leaving does not end the press: a later drag or release still goes to the same owner.
    if (Press* press = FindPress(pointerId)) {
        if (press->owner->IsEnabledInActiveTree()) {
            press->handler->OnPointerExit(MakeEvent(pointerId, screen, press->pressPosition));
        }
        return;
    }
    if (PointerHandler* handler = HandlerAt(screen)) {
        handler->OnPointerExit(MakeEvent(pointerId, screen, screen));
    }
}

void InputRouter::Back() {
    if (backHandler_)
        backHandler_();
}

void InputRouter::SetFocus(TextInput* input) {
    focus_ = input;
    focusLife_ = input ? input->Life() : std::weak_ptr<void>();
}

TextInput* InputRouter::Focus() const {
    // An empty token counts as expired, so this one test covers both no focus and a destroyed
    // input.
    return focusLife_.expired() ? nullptr : focus_;
}

void InputRouter::TypeText(std::string_view utf8) {
    if (TextInput* input = Focus())
        input->Type(utf8);
}

void InputRouter::Backspace() {
    if (TextInput* input = Focus())
        input->Backspace();
}

void InputRouter::Submit() {
    if (TextInput* input = Focus())
        input->Submit();
}

// The held flag lasts until KeyUp, the pressed flag until it is taken or forgotten, so a key
// pressed and released within one frame is still noticed.
void InputRouter::KeyDown(Key key) {
    held_[int(key)] = true;
    pressed_[int(key)] = true;
}

void InputRouter::KeyUp(Key key) {
    held_[int(key)] = false;
}

bool InputRouter::TakeKeyPress(Key key) {
    const bool pressed = pressed_[int(key)];
    pressed_[int(key)] = false;
    return pressed;
}

}  // namespace engine
