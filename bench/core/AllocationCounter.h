#pragma once

#include <cstdint>

// Counts the program's calls of the global operator new (the program replaces it): those of
// every thread, and those of the calling thread alone (a frame's are the main thread's).
std::uint64_t HeapAllocations();
std::uint64_t ThisThreadHeapAllocations();
