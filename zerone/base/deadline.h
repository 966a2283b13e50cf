// The time limit of a search, read the same way by every search so that
// they agree on outcomes: a deadline passes once more than its limit has
// gone by since its start, and the clock is read only where a guessed
// value fails and the worker that guessed is at depth 3 or more. A search
// that never fails that deep never times out, however small its limit, and
// so keeps its answer. Internal to the library.
#pragma once

#include <atomic>
#include <cstdint>

#include "zerone/cancel.h"
#include "zerone/duration.h"

namespace zerone {

// A flag set from outside (CancelScope) passes the deadline at once.
struct Deadline {
  Duration limit = 0;                        // no limit unless positive
  std::int64_t start = 0;                    // wall clock, nanoseconds
  const std::atomic<bool>* cancel = nullptr;  // the starting thread's CancelScope's, if any

  // A limit from now, with the calling thread's cancel flag.
  static Deadline Starting(Duration limit) { return {limit, WallClockNanos(), CurrentCancel()}; }

  bool cancelled() const { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }
  bool passed(std::int64_t now) const { return cancelled() || (limit > 0 && now - start > limit); }
  bool passed() const { return cancelled() || (limit > 0 && passed(WallClockNanos())); }
};

constexpr int kShallowestTimedWorker = 3;

// Whether a failure of the guess made by worker `worker` (the guess's level
// less one) reads the clock.
constexpr bool FailureReadsClock(int worker) { return worker >= kShallowestTimedWorker; }

}  // namespace zerone
