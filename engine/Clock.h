#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The one source of time. The frame delta and the running clock advance only by the frames
// the host runs; the local wall clock (seconds since 1970-01-01 in local time, the device's
// calendar) either follows the system clock or is simulated and advances with frame time.
// Time is counted in whole nanoseconds so that fixed steps add up exactly.
class Clock {
  public:
    enum class Wall { System, Simulated };

    explicit Clock(Wall wall = Wall::Simulated, std::int64_t localWallSeconds = 0);

    // Frame start: the new frame lasts dt seconds.
    void BeginFrame(float dt);

    float DeltaTime() const { return delta_; }
    std::uint64_t FrameCount() const { return frames_; }
    std::int64_t RunningNanoseconds() const { return runningNs_; }
    double RunningSeconds() const { return runningNs_ * 1e-9; }

    std::int64_t LocalWallNanoseconds() const;
    double LocalWallSeconds() const { return LocalWallNanoseconds() * 1e-9; }
    double LocalWallMilliseconds() const { return LocalWallNanoseconds() * 1e-6; }

    // Moves the wall clock without running a frame (a device whose clock was changed).
    void SetLocalWallSeconds(std::int64_t seconds);
    void MoveLocalWall(double seconds);

    static std::int64_t ToNanoseconds(double seconds);
    // "YYYY-MM-DD HH:MM:SS" read as a local calendar time, in seconds since 1970-01-01.
    static std::optional<std::int64_t> ParseLocalDateTime(std::string_view text);
    static std::string FormatLocalDateTime(std::int64_t seconds);
    // The system's present local time in nanoseconds since 1970-01-01 local time.
    static std::int64_t SystemLocalWallNanoseconds();

  private:
    Wall wall_;
    float delta_ = 0;
    std::uint64_t frames_ = 0;
    std::int64_t runningNs_ = 0;
    std::int64_t wallNs_ = 0;  // simulated: the value; system: an offset added to the system's
};

}  // namespace engine
