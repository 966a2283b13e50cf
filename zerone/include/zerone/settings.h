// Process-wide settings. The program writes them once before any search or
// builder thread starts; they are atomic so that a library user who changes
// them later races with no thread still running an abandoned search branch.
#pragma once

#include <atomic>
#include <cstdint>

namespace zerone {

// Log detail: 0 progress, 1 details, 2 search tracing, 3 every deduced cell.
extern std::atomic<int> Verbosity;

// Search workers below this level try both values of their guess at once.
extern std::atomic<int> SchrodingerLevel;

// Bytes that a search for every solution may fill with solutions before it
// stops, keeping those found; a quarter of the physical memory by default.
extern std::atomic<std::int64_t> SolutionMemoryLimit;

}  // namespace zerone
