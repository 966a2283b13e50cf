// The time limit of a search, read the same way by every search so that
// they agree on outcomes: a deadline passes once more than its limit has
// gone by since its start, and the clock is read only where a guessed
// value fails and the worker that guessed is at depth 3 or more. A search
// that never fails that deep never times out, however small its limit, and
// so keeps its answer. Internal to the library.
#pragma once

#include <cstdint>

#include "zerone/duration.h"

namespace zerone {

struct Deadline {
  Duration limit = 0;      // no limit unless positive
  std::int64_t start = 0;  // wall clock, nanoseconds

  bool passed(std::int64_t now) const { return limit > 0 && now - start > limit; }
  bool passed() const { return limit > 0 && passed(WallClockNanos()); }
};

constexpr int kShallowestTimedWorker = 3;

// Whether a failure of the guess made by worker `worker` (the guess's level
// less one) reads the clock.
constexpr bool FailureReadsClock(int worker) { return worker >= kShallowestTimedWorker; }

}  // namespace zerone
