#pragma once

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
    std::weak_ptr<void> focusLife_;
};

}  // namespace engine
