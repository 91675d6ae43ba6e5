#pragma once

#include <memory>

#include "engine/Routine.h"
#include "engine/WeakRef.h"

namespace engine {

class Node;
class Runtime;
class Scene;

// Behaviour attached to a node. The engine calls the hooks in pairs: Awake (created) and
// OnDestroy, OnEnable and OnDisable; Start once before the first Update; Update once a frame
// while the component is enabled and its node active in the hierarchy. A component owns its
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
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    // Routines.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Delayed calls of one of this component's own methods, by method.
    using Method = void (Component::*)();
    template <class T>
    void Invoke(void (T::*method)(), float seconds) {
        ScheduleInvoke(static_cast<Method>(method), seconds);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelScheduledInvoke(static_cast<Method>(method));
    }
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return HasScheduledInvoke(static_cast<Method>(method));
    }
    void CancelAllInvokes();

    float DeltaTime() const;

    template <class T>
    WeakRef<T> Weak() {
        return WeakRef<T>(static_cast<T*>(this), life_);
    }
    std::weak_ptr<void> Life() const { return life_; }
    bool IsGraphic() const { return graphic_; }

  protected:
    void MarkAsGraphic() { graphic_ = true; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool) {}

  private:
    friend class Node;
    friend class Scene;
    void Bind(Node& node) { node_ = &node; }
    void HandleHierarchyActive(bool active);
    void RunStartAndUpdate();
    void HandleDestroy();
    void HandleApplicationPause(bool paused) {
        if (IsActiveAndEnabled())
            OnApplicationPause(paused);
    }
    void ScheduleInvoke(Method method, float seconds);
    void CancelScheduledInvoke(Method method);
    bool HasScheduledInvoke(Method method) const;

    Node* node_ = nullptr;
    std::shared_ptr<void> life_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool graphic_ = false;
};

}  // namespace engine
