#pragma once

#include <cstddef>

namespace engine {

// Recycles coroutine frames by size class, so that routines started during play do not reach
// the global heap once the game is warm. Game thread only.
class RoutineFrameAllocator {
  public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
};

}  // namespace engine
