#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Clock;

// Calls a component's own method after a delay, on the first frame at which the running clock
// has reached the due time. A call whose owner is gone, or that was cancelled, never runs.
class DelayedCalls {
  public:
    // Room for the calls a busy screen has waiting at once, so that scheduling one in play does
    // not reach the heap.
    explicit DelayedCalls(const Clock& clock) : clock_(clock) { calls_.reserve(64); }

    void Schedule(Component& owner, Component::Method method, float seconds);
    void Cancel(const Component& owner, Component::Method method);
    void CancelAll(const Component& owner);
    bool IsScheduled(const Component& owner, Component::Method method) const;
    std::size_t Count() const { return calls_.size(); }
    void Run();

  private:
    struct Call {
        Component* owner;
        std::weak_ptr<void> ownerLife;
        Component::Method method;
        std::int64_t dueNanoseconds;
        std::uint64_t scheduledFrame;
        bool done;
    };
    const Clock& clock_;
    std::vector<Call> calls_;
};

}  // namespace engine
