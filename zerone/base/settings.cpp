#include "zerone/settings.h"

#include "zerone/base/physical_memory.h"

namespace zerone {

std::atomic<int> Verbosity{0};
std::atomic<int> SchrodingerLevel{0};
// A quarter of the machine; of 4 GiB when the system does not say.
std::atomic<std::int64_t> SolutionMemoryLimit{static_cast<std::int64_t>(PhysicalMemory(std::size_t{4} << 30) / 4)};

}  // namespace zerone
