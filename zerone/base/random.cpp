#include "zerone/base/random.h"

#include <mutex>
#include <random>

#include "zerone/duration.h"

namespace zerone {
namespace {

struct Generator {
  std::mutex mutex;
  std::mt19937_64 engine{static_cast<std::uint64_t>(WallClockNanos())};
};

// Seeded during static initialisation, before main runs; never destroyed, so
// threads still sampling while the process exits find it intact.
Generator& generator() {
  static auto* instance = new Generator;
  return *instance;
}
[[maybe_unused]] const bool seededAtStartUp = (generator(), true);

}  // namespace

int RandomInt(int k) {
  std::uniform_int_distribution<int> uniform(0, k - 1);
  Generator& g = generator();
  std::lock_guard lock(g.mutex);
  return uniform(g.engine);
}

std::int64_t RandomInt64(std::int64_t k) {
  std::uniform_int_distribution<std::int64_t> uniform(0, k - 1);
  Generator& g = generator();
  std::lock_guard lock(g.mutex);
  return uniform(g.engine);
}

Uint128 RandomUint128(Uint128 k) {
  // The smallest all-ones mask covering k - 1; samples beyond k are rejected.
  Uint128 mask = k - 1;
  for (int shift = 1; shift < 128; shift *= 2) mask |= mask >> shift;
  Generator& g = generator();
  std::lock_guard lock(g.mutex);
  for (;;) {
    const Uint128 high = g.engine(), low = g.engine();
    const Uint128 sample = (high << 64 | low) & mask;
    if (sample < k) return sample;
  }
}

void SeedRandom(std::uint64_t seed) {
  Generator& g = generator();
  std::lock_guard lock(g.mutex);
  g.engine.seed(seed);
}

}  // namespace zerone
