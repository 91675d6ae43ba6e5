#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/PointerEvent.h"
#include "engine/WeakRef.h"

namespace engine {

class Camera;
class Component;
class Node;
class PointerHandler;
class Scene;
class TextInput;

// Routes pointer events to the topmost receiver under the pointer: the last drawn active image or
// text that takes raycasts, and from it the nearest pointer handler up its parents (an image with
// no handler above it swallows the event, which is how a form blocks what lies under it).
// The system back action and typed text go to whoever the scene registered.
class InputRouter {
  public:
    // Keys a keyboard player uses besides typing: turning left and right, the main action,
    // pausing. Whoever plays with them reads them each frame.
    enum class Key { Left, Right, Action, Pause };
    static constexpr int KEY_COUNT = 4;

    void AttachScene(Scene* scene, const Camera* camera);

    void PointerDown(int pointerId, Vec2 screen);
    // A press only where `expected` is the handler that would take it; false, and nothing
    // happens, where something else would.
    bool PointerDownOn(int pointerId, Vec2 screen, const Component& expected);
    void PointerDrag(int pointerId, Vec2 screen);
    void PointerUp(int pointerId, Vec2 screen);
    void PointerExit(int pointerId, Vec2 screen);

    void SetBackHandler(std::function<void()> handler) { backHandler_ = std::move(handler); }
    void Back();

    void SetFocus(TextInput* input);
    TextInput* Focus() const;
    void TypeText(std::string_view utf8);
    void Backspace();
    void Submit();

    void KeyDown(Key key);
    void KeyUp(Key key);
    bool KeyHeld(Key key) const { return held_[int(key)]; }
    // Whether the key was pressed since the frame began; true once, for the first who asks.
    bool TakeKeyPress(Key key);
    // A frame begins: presses nobody took are forgotten, so they never act later elsewhere.
    void ForgetKeyPresses() { pressed_.fill(false); }

    // The node whose image or text is hit, topmost first; nullptr for none.
    Node* HitTest(Vec2 screen) const;
    PointerHandler* HandlerAt(Vec2 screen, Component** owner = nullptr) const;

  private:
    void PressOn(int pointerId, Vec2 screen, Component* owner, PointerHandler* handler);
    struct Press {
        int pointerId;
        Vec2 pressPosition;
        Component* owner;
        std::weak_ptr<void> ownerLife;
        PointerHandler* handler;
    };
    Press* FindPress(int pointerId);
    PointerEvent MakeEvent(int pointerId, Vec2 screen, Vec2 press) const;

    Scene* scene_ = nullptr;
    const Camera* camera_ = nullptr;
    std::vector<Press> presses_;
    std::function<void()> backHandler_;
    TextInput* focus_ = nullptr;
    std::array<bool, KEY_COUNT> held_{};
    std::array<bool, KEY_COUNT> pressed_{};
    std::weak_ptr<void> focusLife_;
};

}  // namespace engine
