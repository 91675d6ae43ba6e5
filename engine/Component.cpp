#include "engine/Component.h"

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace engine {

Component::Component() : life_(std::make_shared<char>(0)) {}

Component::~Component() = default;

Scene& Component::GetScene() const {
    return node_->GetScene();
}

Runtime& Component::GetRuntime() const {
    return node_->GetScene().GetRuntime();
}

bool Component::IsActiveAndEnabled() const {
    return !destroyed_ && enabled_ && node_ && node_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (node_ && node_->ActiveInHierarchy())
        HandleHierarchyActive(enabled);
}

void Component::HandleHierarchyActive(bool active) {
    if (destroyed_)
        return;
    if (active) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        if (enabled_ && !enableCalled_ && node_->ActiveInHierarchy()) {
            enableCalled_ = true;
            OnEnable();
        }
    } else if (enableCalled_) {
        enableCalled_ = false;
        GetRuntime().Routines().StopAll(*this);
        OnDisable();
    }
}

void Component::RunStartAndUpdate() {
    if (!started_) {
        started_ = true;
        Start();
        if (!IsActiveAndEnabled())
            return;
    }
    Update();
}

void Component::HandleDestroy() {
    if (destroyed_)
        return;
    HandleHierarchyActive(false);
    Runtime& runtime = GetRuntime();
    runtime.Routines().StopAll(*this);
    runtime.Invokes().CancelAll(*this);
    if (awoken_)
        OnDestroy();
    destroyed_ = true;
    life_.reset();
}

RoutineId Component::StartRoutine(Routine routine) {
    return GetRuntime().Routines().Start(*this, IsActiveAndEnabled(), life_, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    GetRuntime().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    GetRuntime().Routines().StopAll(*this);
}

void Component::ScheduleInvoke(Method method, float seconds) {
    GetRuntime().Invokes().Schedule(*this, method, seconds);
}

void Component::CancelScheduledInvoke(Method method) {
    GetRuntime().Invokes().Cancel(*this, method);
}

bool Component::HasScheduledInvoke(Method method) const {
    return GetRuntime().Invokes().IsScheduled(*this, method);
}

void Component::CancelAllInvokes() {
    GetRuntime().Invokes().CancelAll(*this);
}

float Component::DeltaTime() const {
    return GetRuntime().GetClock().DeltaTime();
}

}  // namespace engine
