/*
 * Gives the process-wide settings their starting values, the solution memory limit from the
 * machine's physical memory.
 */
#include "zerone/settings.h"

#include <unistd.h>

namespace zerone {
namespace {

std::int64_t quarterOfPhysicalMemory() {
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return std::int64_t{1} << 30;  // unknown: 1 GiB
  // Widened before multiplying, so that a 32-bit long cannot overflow.
  return static_cast<std::int64_t>(pages) * pageSize / 4;
}

}  // namespace

std::atomic<int> Verbosity{0};
std::atomic<int> SchrodingerLevel{0};
std::atomic<std::int64_t> SolutionMemoryLimit{quarterOfPhysicalMemory()};

}  // namespace zerone
