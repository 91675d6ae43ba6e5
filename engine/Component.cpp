/*
 * Runs a component's life cycle and forwards its routines and delayed calls to the runtime.
 * Changes to the enabled flag or the tree's active state end in HandleTreeActive, whose flags keep
 * the hooks paired. HandleDestroy goes through it too before ending the component for good.
 */
#include "engine/Component.h"

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace engine {

// The char is only a token: weak references watch whether life_ still exists.
Component::Component() : life_(std::make_shared<char>(0)) {}

Component::~Component() = default;

Scene& Component::GetScene() const {
    return node_->GetScene();
}

Runtime& Component::GetRuntime() const {
    return node_->GetScene().GetRuntime();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    // Must come before enabled_ changes, as it records the old state.
    if (node_)
        NoteTickableChange();
    enabled_ = enabled;
    if (node_ && graphic_)
        node_->RefreshDrawsSomething();
    if (node_ && enabled)
        node_->GetScene().TickListChanged();
    if (node_ && node_->ActiveInTree())
        HandleTreeActive(enabled);
}

void Component::HandleTreeActive(bool active) {
    if (destroyed_)
        return;
    if (active) {
        if (!created_) {
            created_ = true;
            OnCreated();
        }
        // Checked again because OnCreated may have disabled the component or deactivated its node.
        if (enabled_ && !enableCalled_ && node_->ActiveInTree()) {
            enableCalled_ = true;
            OnEnabled();
        }
    } else if (enableCalled_) {
        enableCalled_ = false;
        GetRuntime().Routines().StopAll(*this);
        OnDisabled();
    }
}

void Component::NoteTickableChange() {
    const std::uint64_t tick = node_->GetScene().tickCount_;
    // Only the first change in a tick is recorded: disabled and re-enabled in tick 7, it still
    // counts as tickable when that tick began.
    if (changedInTick_ == tick)
        return;
    changedInTick_ = tick;
    tickableAtTickStart_ = IsEnabledInActiveTree();
}

bool Component::StartOnce() {
    started_ = true;
    OnStarted();
    // OnStarted may have switched the component off, in which case the first Tick is skipped.
    return IsEnabledInActiveTree();
}

void Component::HandleDestroy() {
    if (destroyed_)
        return;
    // Runs before destroyed_ is set, since HandleTreeActive returns at once on a destroyed
    // component.
    HandleTreeActive(false);
    Runtime& runtime = GetRuntime();
    // Needed even after the call above, which stops routines only if OnEnabled had run.
    runtime.Routines().StopAll(*this);
    runtime.PendingCalls().CancelAll(*this);
    if (created_)
        OnDestroyed();
    destroyed_ = true;
    // Dropped last, so weak references still hold during OnDestroyed.
    life_.reset();
}

RoutineId Component::StartRoutine(Routine routine) {
    return GetRuntime().Routines().Start(*this, IsEnabledInActiveTree(), life_, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    GetRuntime().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    GetRuntime().Routines().StopAll(*this);
}

void Component::ScheduleCall(Method method, float seconds) {
    GetRuntime().PendingCalls().Schedule(*this, method, seconds);
}

void Component::CancelScheduledCall(Method method) {
    GetRuntime().PendingCalls().Cancel(*this, method);
}

bool Component::HasScheduledCall(Method method) const {
    return GetRuntime().PendingCalls().IsScheduled(*this, method);
}

void Component::CancelAllCalls() {
    GetRuntime().PendingCalls().CancelAll(*this);
}

float Component::DeltaTime() const {
    return GetRuntime().GetClock().DeltaTime();
}

}  // namespace engine
