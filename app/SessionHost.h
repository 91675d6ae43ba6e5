#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Runtime;
}

namespace GAME {

// What a scripted session needs from the program that runs it.
class SessionHost {
  public:
    virtual ~SessionHost() = default;
    virtual engine::Runtime& GetRuntime() = 0;
    virtual std::uint64_t Seed() const = 0;
    // Runs one frame of dt seconds (and draws it, where there is a window).
    virtual void Frame(float dt) = 0;
    // Saves the window as a PNG; false with a reason where there is none.
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
};

}  // namespace GAME
