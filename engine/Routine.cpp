/*
 * Ties coroutines to the scheduler through the root state that a started routine shares with those
 * nested in it. A wait hands over the handle of the routine that reached it, so the innermost one
 * is resumed, not the root. At its end a routine passes control straight to its awaiter, or marks
 * the root finished. The root must be set before a routine first runs, since the waits use it
 * unchecked.
 */
#include "engine/Routine.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/RoutineFrameAllocator.h"
#include "engine/RoutineScheduler.h"
#include "engine/RoutineState.h"
#include "engine/RoutineWaits.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.continuation && !promise.threw)
        return promise.continuation;
    // Also reached when a nested routine threw: its awaiter stays suspended, yet the whole chain
    // counts as finished.
    if (promise.root)
        promise.root->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    // The routine that throws ends there, and so do the routines awaiting it (they are not
    // resumed, and their frames go when the started routine is collected); the rest of the game
    // goes on.
    threw = true;
    std::string what = "unknown exception";
    try {
        // Rethrows the exception being handled, just to read its text; one not derived from
        // std::exception keeps the default.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (root && root->scheduler)
        root->scheduler->GetLog().Error("Routine ended by an exception: " + what);
}

void* Routine::promise_type::operator new(std::size_t size) {
    return RoutineFrameAllocator::Allocate(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    RoutineFrameAllocator::Free(frame, size);
}

// Destroying a suspended frame destroys its locals and temporaries too, so a nested Routine held
// there goes with it.
void Routine::Destroy() noexcept {
    if (handle_)
        handle_.destroy();
    handle_ = {};
}

void NextFrame::await_suspend(Routine::Handle h) noexcept {
    RoutineState& state = *h.promise().root;
    state.scheduler->SuspendForNextFrame(state, h);
}

void Seconds::await_suspend(Routine::Handle h) noexcept {
    RoutineState& state = *h.promise().root;
    state.scheduler->SuspendForSeconds(state, h, seconds);
}

void SuspendRoutineUntil(Routine::Handle h, bool (*test)(void*), void* self) noexcept {
    RoutineState& state = *h.promise().root;
    state.scheduler->SuspendUntil(state, h, test, self);
}

}  // namespace engine
