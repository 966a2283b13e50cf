// The process-wide pseudo-random generator, safe for concurrent use. It is
// seeded from the wall clock when the library starts, so runs differ.
#pragma once

#include <cstdint>

#include "zerone/uint128.h"

namespace zerone {

// A uniform integer in [0, k); k must be at least 1.
int RandomInt(int k);
std::int64_t RandomInt64(std::int64_t k);

Uint128 RandomUint128(Uint128 k);

// Restarts the sequence; for tests that need reproducible samples.
void SeedRandom(std::uint64_t seed);

}  // namespace zerone
