#pragma once

#include "engine/Routine.h"

namespace engine {

// Suspends a routine until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Suspends a routine until at least this much running time has passed (at least one frame).
struct Seconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Suspends a routine until the predicate holds; it is tested once per frame.
template <class Predicate>
struct WaitUntil {
    Predicate predicate;
    bool await_ready() { return predicate(); }
    void await_suspend(Routine::Handle h) noexcept { SuspendUntil(h, &Test, this); }
    void await_resume() const noexcept {}

  private:
    static bool Test(void* self) { return static_cast<WaitUntil*>(self)->predicate(); }
    static void SuspendUntil(Routine::Handle h, bool (*test)(void*), void* self) noexcept;
};

void SuspendRoutineUntil(Routine::Handle h, bool (*test)(void*), void* self) noexcept;

template <class Predicate>
void WaitUntil<Predicate>::SuspendUntil(Routine::Handle h, bool (*test)(void*),
                                        void* self) noexcept {
    SuspendRoutineUntil(h, test, self);
}

template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

}  // namespace engine
