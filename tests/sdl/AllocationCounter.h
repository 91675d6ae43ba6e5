#pragma once

namespace sdl_test {

// Counts the C++ heap allocations (operator new) made on any thread while it lives.
class AllocationCounter {
  public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    long Count() const;
};

}  // namespace sdl_test
