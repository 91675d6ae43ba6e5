#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Routine.h"
#include "engine/RoutineState.h"

namespace engine {

class Clock;
class Component;
class Log;

// Runs every started routine of the scene. A routine runs at once up to its first suspension
// when started, then once a frame (after the component ticks) whenever its wait is over.
// A stopped routine never resumes: when it is the one running, it ends at its next suspension.
class RoutineScheduler {
  public:
    RoutineScheduler(const Clock& clock, Log& log);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineId Start(const Component& owner, bool ownerActive, std::weak_ptr<void> ownerLife,
                    Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    void Step();

    std::size_t Count() const;
    std::size_t CountOwnedBy(const Component& owner) const;
    bool IsRunning(RoutineId id) const;

    // Used by the awaitables.
    void SuspendForNextFrame(RoutineState& state, std::coroutine_handle<> leaf);
    void SuspendForSeconds(RoutineState& state, std::coroutine_handle<> leaf, float seconds);
    void SuspendUntil(RoutineState& state, std::coroutine_handle<> leaf, bool (*test)(void*),
                      void* argument);
    Log& GetLog() const { return log_; }

  private:
    bool IsDue(const RoutineState& state) const;
    void Resume(RoutineState& state);
    void Collect();
    void Recycle(RoutineState* state);
    void AddSpareStates();

    const Clock& clock_;
    Log& log_;
    std::vector<RoutineState*> active_;
    // States come in slabs, and the lists that point at them are sized with every slab, so
    // that starting a routine reaches the heap only when a slab's worth more run at once.
    static constexpr std::size_t STATES_PER_SLAB = 64;
    std::vector<std::unique_ptr<RoutineState[]>> slabs_;
    std::vector<RoutineState*> spare_;
    std::uint64_t nextId_ = 1;
    bool stepping_ = false;
};

}  // namespace engine
