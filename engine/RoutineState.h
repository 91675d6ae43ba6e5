#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>

#include "engine/Routine.h"

namespace engine {

class Component;
class RoutineScheduler;

// Book-keeping of one started routine: who owns it, which coroutine of its chain of nested
// routines resumes next, and what it waits for.
struct RoutineState {
    enum class Wait { Running, NextFrame, Seconds, Until };

    RoutineScheduler* scheduler = nullptr;
    const Component* owner = nullptr;
    std::weak_ptr<void> ownerLife;
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // the innermost routine to resume
    Wait wait = Wait::Running;
    std::uint64_t suspendedFrame = 0;
    std::int64_t wakeNanoseconds = 0;
    bool (*until)(void*) = nullptr;
    void* untilArgument = nullptr;
    std::uint64_t id = 0;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

}  // namespace engine
