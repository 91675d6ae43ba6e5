#pragma once

#include <cstdint>

// Counts the program's calls of the global operator new (the program replaces it).
std::uint64_t HeapAllocations();
