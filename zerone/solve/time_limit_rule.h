// Where the searches read their time limit so that they agree on outcomes:
// where a guessed value fails, and only when the worker that guessed is at
// depth 3 or more. A search that never fails that deep never times out,
// however small its limit, and so keeps its answer. Internal to the library.
#pragma once

namespace zerone {

constexpr int kShallowestTimedWorker = 3;

// Whether a failure of the guess made by worker `worker` (the guess's level
// less one) reads the clock.
constexpr bool FailureReadsClock(int worker) { return worker >= kShallowestTimedWorker; }

}  // namespace zerone
