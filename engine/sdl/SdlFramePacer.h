#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

// Keeps frames to the target rate and measures how long each one really took. A display that
// waits for its refresh at the target rate paces the frames by itself; otherwise (no vsync,
// a faster display, a virtual one) the pacer sleeps out the rest of each frame, and can watch a
// descriptor meanwhile (an event connection), so that a quiet one costs no call of its own.
class SdlFramePacer {
  public:
    static constexpr float MAX_DELTA = 0.1f;  // a stall (a drag of the window) is not a leap

    // Where the pacer reads the time and how it sleeps: the system's monotonic clock, slept on
    // to an absolute deadline, or a test's own clock.
    struct TimeSource {
        std::function<std::uint64_t()> counter;
        std::uint64_t frequency = 0;  // counter ticks a second
        // Returns once the counter has reached `deadline`, not before; true if `watched` (a
        // descriptor, -1 for none) had something to read on the way.
        std::function<bool(std::uint64_t deadline, int watched)> sleepUntil;
    };
    static TimeSource SystemTime();

    explicit SdlFramePacer(TimeSource time = SystemTime());
    // 0 or less: as fast as presenting allows.
    void SetTargetFrameRate(int framesPerSecond);
    // The display's own pacing: whether presenting waits for the refresh, and its rate.
    void SetDisplayPacing(bool vsync, int refreshRate);
    // Ends a frame: waits out the rest of it and returns the seconds since the previous one,
    // at most MAX_DELTA. A frame that was not presented (a minimised window) had no refresh to
    // wait for, so the pacer waits instead. `watched` is a descriptor to watch while it sleeps
    // (-1: none).
    float EndFrame(bool presented, int watched = -1);
    // Whether the descriptor the last EndFrame watched had something to read while the pacer
    // slept; nothing when it was not watched (none given, or no sleep: the frame ran late, the
    // display paced it).
    std::optional<bool> WatchedReadable() const { return watchedReadable_; }

  private:
    bool DisplayPaces(bool presented) const;

    TimeSource time_;
    int target_ = 60;
    bool vsync_ = false;
    int refreshRate_ = 0;
    std::uint64_t last_;
    std::uint64_t deadline_;
    std::optional<bool> watchedReadable_;
};

}  // namespace engine
