/*
 * Runs coroutines frame by frame through pooled RoutineState records, which move from spare_ to
 * active_ in Start and back in Recycle. The Suspend functions note a coroutine's innermost handle
 * and its wait; Step later asks IsDue and resumes that handle. Stopping only marks a record, and
 * Collect frees the marked ones once no Step loop is walking active_.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace engine {

RoutineScheduler::RoutineScheduler(const Clock& clock, Log& log) : clock_(clock), log_(log) {}

RoutineScheduler::~RoutineScheduler() {
    for (RoutineState* state : active_) {
        if (state->root)
            state->root.destroy();
    }
}

RoutineId RoutineScheduler::Start(const Component& owner, bool ownerActive,
                                  std::weak_ptr<void> ownerLife, Routine routine) {
    Routine::Handle handle = routine.TakeHandle();
    if (!handle)
        return {};
    if (!ownerActive) {
        log_.Error("Routine not started: its owner is inactive");
        handle.destroy();
        return {};
    }
    if (spare_.empty())
        AddSpareStates();
    RoutineState* state = spare_.back();
    spare_.pop_back();
    *state = RoutineState{};
    state->scheduler = this;
    state->owner = &owner;
    state->ownerLife = std::move(ownerLife);
    state->root = handle;
    state->leaf = handle;
    // Ids count up and are not tied to the record, so an old id does not match a later routine
    // that reuses it.
    state->id = nextId_++;
    handle.promise().root = state;
    active_.push_back(state);
    const RoutineId id{state->id};
    Resume(*state);
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (RoutineState* state : active_) {
        if (state->id == id.value)
            state->stopped = true;
    }
    // During a step the mark is enough: compacting active_ now would shift entries under the loop
    // in Step, which collects when it ends.
    if (!stepping_)
        Collect();
}

void RoutineScheduler::StopAll(const Component& owner) {
    bool any = false;
    for (RoutineState* state : active_) {
        if (state->owner == &owner && !state->stopped && !state->finished) {
            state->stopped = true;
            any = true;
        }
    }
    if (any && !stepping_)
        Collect();
}

bool RoutineScheduler::IsDue(const RoutineState& state) const {
    // A routine suspended in frame 10 is due in frame 11 at the earliest, even if Step runs later
    // in frame 10.
    if (clock_.FrameCount() <= state.suspendedFrame)
        return false;
    switch (state.wait) {
        case RoutineState::Wait::NextFrame:
            return true;
        case RoutineState::Wait::Seconds:
            return clock_.RunningNanoseconds() >= state.wakeNanoseconds;
        case RoutineState::Wait::Until:
            return state.until(state.untilArgument);
        case RoutineState::Wait::Running:
            return false;
    }
    return false;
}

void RoutineScheduler::Resume(RoutineState& state) {
    // Reset before resuming: the coroutine sets its next wait during the call, and a later reset
    // would wipe it out.
    state.wait = RoutineState::Wait::Running;
    // Keeps Collect from destroying a frame still executing, as when a routine stops itself during
    // its first run in Start.
    state.running = true;
    state.leaf.resume();
    state.running = false;
}

void RoutineScheduler::Step() {
    stepping_ = true;
    const std::size_t count = active_.size();  // routines started meanwhile wait for next frame
    for (std::size_t i = 0; i < count; ++i) {
        // Routines started meanwhile may reallocate active_, but the records live in slabs and do
        // not move.
        RoutineState& state = *active_[i];
        if (state.stopped || state.finished)
            continue;
        // An empty weak_ptr also counts as expired, so a routine started without an ownerLife is
        // stopped here.
        if (state.ownerLife.expired()) {
            state.stopped = true;
            continue;
        }
        if (IsDue(state))
            Resume(state);
    }
    stepping_ = false;
    Collect();
}

void RoutineScheduler::Collect() {
    // In place, keeping the start order of the survivors.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        RoutineState* state = active_[i];
        if ((state->stopped || state->finished) && !state->running)
            Recycle(state);
        else
            active_[kept++] = state;
    }
    active_.resize(kept);
}

void RoutineScheduler::AddSpareStates() {
    slabs_.push_back(std::make_unique<RoutineState[]>(STATES_PER_SLAB));
    // Either list may come to hold every record, so both get room for all: 64 after the first
    // slab, 128 after the second.
    const std::size_t states = slabs_.size() * STATES_PER_SLAB;
    active_.reserve(states);
    spare_.reserve(states);
    for (std::size_t i = STATES_PER_SLAB; i > 0; --i)
        spare_.push_back(&slabs_.back()[i - 1]);
}

void RoutineScheduler::Recycle(RoutineState* state) {
    if (state->root)
        state->root.destroy();
    state->root = {};
    state->ownerLife.reset();
    spare_.push_back(state);
}

std::size_t RoutineScheduler::Count() const {
    return std::count_if(active_.begin(), active_.end(),
                         [](const RoutineState* s) { return !s->stopped && !s->finished; });
}

std::size_t RoutineScheduler::CountOwnedBy(const Component& owner) const {
    return std::count_if(active_.begin(), active_.end(), [&](const RoutineState* s) {
        return s->owner == &owner && !s->stopped && !s->finished;
    });
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(active_.begin(), active_.end(), [&](const RoutineState* s) {
        return s->id == id.value && !s->stopped && !s->finished;
    });
}

void RoutineScheduler::SuspendForNextFrame(RoutineState& state, std::coroutine_handle<> leaf) {
    state.leaf = leaf;
    state.wait = RoutineState::Wait::NextFrame;
    state.suspendedFrame = clock_.FrameCount();
}

void RoutineScheduler::SuspendForSeconds(RoutineState& state, std::coroutine_handle<> leaf,
                                         float seconds) {
    state.leaf = leaf;
    state.wait = RoutineState::Wait::Seconds;
    // For a wait of zero seconds the wake time is already past, and this frame number alone holds
    // the routine until the next frame.
    state.suspendedFrame = clock_.FrameCount();
    // A microsecond of slack so that a wait of 0.5 s ends on the 30th frame of 1/60 s.
    state.wakeNanoseconds = clock_.RunningNanoseconds() + Clock::ToNanoseconds(seconds) - 1000;
}

void RoutineScheduler::SuspendUntil(RoutineState& state, std::coroutine_handle<> leaf,
                                    bool (*test)(void*), void* argument) {
    // The argument is kept as a bare pointer, so what it points at must live until the routine
    // resumes; WaitUntil passes itself, which sits in the suspended coroutine's frame.
    state.leaf = leaf;
    state.wait = RoutineState::Wait::Until;
    state.suspendedFrame = clock_.FrameCount();
    state.until = test;
    state.untilArgument = argument;
}

}  // namespace engine
