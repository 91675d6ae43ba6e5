#pragma once

#include <coroutine>
#include <cstddef>
#include <utility>

namespace engine {

struct RoutineState;

// A stepped routine: a C++20 coroutine that a component starts with StartRoutine and that the
// scheduler resumes once per frame after the component ticks. Inside one, `co_await NextFrame{}`,
// `co_await Seconds{0.5f}`, `co_await WaitUntil{pred}`, or `co_await SomeOtherRoutine()` (which
// runs that routine to its end). An exception ends the started routine, with every routine
// that awaits the one that threw, and is logged. Frames come from a recycling allocator, so
// starting routines during play does not touch the heap once warm.
class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineState* root = nullptr;          // the started routine this one runs under
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
        bool threw = false;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle finished) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    // Awaiting a routine from another routine runs it to its end before the awaiter goes on.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().root = parent.promise().root;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() noexcept {}

    // Hands the coroutine frame over to the scheduler, which destroys it from then on.
    Handle TakeHandle() noexcept { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    void Destroy() noexcept;
    Handle handle_;
};

// Identifies one started routine so that it can be stopped on its own.
struct RoutineId {
    unsigned long long value = 0;
    explicit operator bool() const { return value != 0; }
};

}  // namespace engine
