// The machine's physical memory, for the default memory bounds of the
// searches and the grid counter. Internal to the library.
#pragma once

#include <cstddef>

namespace zerone {

// Bytes of physical memory; `unknown` when the system does not say.
std::size_t PhysicalMemory(std::size_t unknown);

}  // namespace zerone
