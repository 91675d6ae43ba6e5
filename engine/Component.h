#pragma once

#include <cstdint>
#include <memory>

#include "engine/Routine.h"
#include "engine/WeakRef.h"

namespace engine {

class Node;
class Runtime;
class Scene;

// Behaviour attached to a node. The engine calls the hooks in pairs: OnCreated and
// OnDestroyed, OnEnabled and OnDisabled; OnStarted once before the first Tick; Tick once a frame
// while the component is enabled and its node active in the tree. A component owns its
// routines (stopped when it is disabled or destroyed) and its delayed calls (dropped when it is
// destroyed).
class Component {
  public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *node_; }
    Scene& GetScene() const;
    Runtime& GetRuntime() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Inline: the frame's tick loop asks it of every component that may tick.
    inline bool IsEnabledInActiveTree() const;
    bool IsDestroyed() const { return destroyed_; }

    // Routines.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Delayed calls of one of this component's own methods, by method.
    using Method = void (Component::*)();
    template <class T>
    void CallLater(void (T::*method)(), float seconds) {
        ScheduleCall(static_cast<Method>(method), seconds);
    }
    template <class T>
    void CancelCall(void (T::*method)()) {
        CancelScheduledCall(static_cast<Method>(method));
    }
    template <class T>
    bool IsCallPending(void (T::*method)()) const {
        return HasScheduledCall(static_cast<Method>(method));
    }
    void CancelAllCalls();

    float DeltaTime() const;

    template <class T>
    WeakRef<T> Weak() {
        return WeakRef<T>(static_cast<T*>(this), life_);
    }
    std::weak_ptr<void> Life() const { return life_; }
    bool IsGraphic() const { return graphic_; }

  protected:
    void MarkAsGraphic() { graphic_ = true; }

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStarted() {}
    // The base ticks nothing and says so, so that the scene stops asking it.
    virtual void Tick() { ticksNothing_ = true; }
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    // The app went to the background (true) or came back (false).
    virtual void OnAppBackground(bool) {}

  private:
    friend class Node;
    friend class Scene;
    void Bind(Node& node) { node_ = &node; }
    void HandleTreeActive(bool active);
    // Called before it may stop or start being able to tick: the first call in a tick of the
    // scene keeps whether it could tick as that tick began.
    void NoteTickableChange();
    // Whether it could tick as the scene's tick `tick` began.
    bool TickableAtTickStart(std::uint64_t tick) const {
        return changedInTick_ != tick || tickableAtTickStart_;
    }
    // Inline for the frame's tick loop; the first tick starts it, which may switch it off.
    void StartThenTick() {
        if (started_ || StartOnce())
            Tick();
    }
    // OnStarted, once; whether it may still tick after it.
    bool StartOnce();
    // Whether a tick snapshot taken now would hold it (when its node is active in the tree).
    bool MayTick() const { return enabled_ && !(started_ && ticksNothing_); }
    void HandleDestroy();
    void HandleAppBackground(bool paused) {
        if (IsEnabledInActiveTree())
            OnAppBackground(paused);
    }
    void ScheduleCall(Method method, float seconds);
    void CancelScheduledCall(Method method);
    bool HasScheduledCall(Method method) const;

    Node* node_ = nullptr;
    std::shared_ptr<void> life_;
    bool enabled_ = true;
    bool created_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool graphic_ = false;
    bool ticksNothing_ = false;  // its Tick is the base one: known after the first tick
    bool tickableAtTickStart_ = false;
    std::uint64_t changedInTick_ = 0;  // the scene's tick of its first change counted there
};

}  // namespace engine

// Node.h includes this header at its end, so whichever of the two comes first, Node is whole here.
#include "engine/Node.h"

namespace engine {

inline bool Component::IsEnabledInActiveTree() const {
    return !destroyed_ && enabled_ && node_ && node_->ActiveInTree();
}

}  // namespace engine
