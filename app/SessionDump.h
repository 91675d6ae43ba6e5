#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Runtime;
}

namespace GAME {

// The state of a scripted session as one line of JSON (the keys scripts and tools rely on).
// Journals (sounds, events, requests) are emptied by each dump.
class SessionDump {
  public:
    static std::string Take(engine::Runtime& runtime, std::uint64_t seed);
};

}  // namespace GAME
