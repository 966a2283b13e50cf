/*
 * Multiplies the system's page count by its page size, falling back on the caller's figure when
 * either is not positive.
 */
#include "zerone/base/physical_memory.h"

#include <unistd.h>

#include <limits>

namespace zerone {

std::size_t PhysicalMemory(std::size_t unknown) {
  // sysconf says -1 for what it cannot tell.
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return unknown;
  const auto p = static_cast<std::size_t>(pages), s = static_cast<std::size_t>(pageSize);
  // Dividing first detects an overflowing product without computing it; the result then saturates.
  if (p > std::numeric_limits<std::size_t>::max() / s) return std::numeric_limits<std::size_t>::max();
  return p * s;
}

}  // namespace zerone
