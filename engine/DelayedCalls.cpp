/*
 * Keeps delayed method calls in one list, in the order they were scheduled, and runs the due ones
 * from Run. Cancelling only marks an entry as done. Entries are removed solely at the end of Run,
 * so its indices stay valid while a called method schedules or cancels.
 */
#include "engine/DelayedCalls.h"

#include <algorithm>

#include "engine/Clock.h"

namespace engine {

void DelayedCalls::Schedule(Component& owner, Component::Method method, float seconds) {
    // The same microsecond of slack as routine waits, so delays land on whole frames.
    calls_.push_back(Call{&owner, owner.Life(), method,
                          clock_.RunningNanoseconds() + Clock::ToNanoseconds(seconds) - 1000,
                          clock_.FrameCount(), false});
}

void DelayedCalls::Cancel(const Component& owner, Component::Method method) {
    for (Call& call : calls_) {
        if (call.owner == &owner && call.method == method)
            call.done = true;
    }
}

void DelayedCalls::CancelAll(const Component& owner) {
    for (Call& call : calls_) {
        if (call.owner == &owner)
            call.done = true;
    }
}

bool DelayedCalls::IsScheduled(const Component& owner, Component::Method method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
        return !call.done && call.owner == &owner && call.method == method &&
               !call.ownerLife.expired();
    });
}

void DelayedCalls::Run() {
    const std::int64_t now = clock_.RunningNanoseconds();
    const std::uint64_t frame = clock_.FrameCount();
    const std::size_t count = calls_.size();  // calls scheduled meanwhile wait for a later frame
    for (std::size_t i = 0; i < count; ++i) {
        // A call scheduled during this frame is passed over even with a zero delay, so it runs on
        // the next frame at the earliest.
        if (calls_[i].done || calls_[i].scheduledFrame >= frame || calls_[i].dueNanoseconds > now) {
            continue;
        }
        // Marked before the call, so the method can schedule itself again without the new entry
        // being lost.
        calls_[i].done = true;
        // A dead owner's entry stays in Count until it falls due, unless cancelled.
        if (calls_[i].ownerLife.expired())
            continue;
        Component* owner = calls_[i].owner;
        const Component::Method method = calls_[i].method;
        (owner->*method)();  // may schedule more calls: calls_ can grow here
    }
    // Slides the remaining entries forward in order: with the second of three done, the third
    // moves to index 1 and one slot is erased.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (calls_[i].done)
            continue;
        if (kept != i)
            calls_[kept] = std::move(calls_[i]);
        ++kept;
    }
    calls_.erase(calls_.begin() + std::ptrdiff_t(kept), calls_.end());
}

}  // namespace engine
