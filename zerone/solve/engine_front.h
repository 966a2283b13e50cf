// The traced search's outcomes, made of the engine's answers: the same
// solutions, error texts and writes into the caller's board. Internal to
// the library.
//
// The traced search deduces in the caller's board first (its level 0), and
// its outcome follows from which solutions exist:
// - all solutions: every one, "dead end" when there is none;
// - one solution at Schrödinger level 1 or more: any one, or "dead end";
// - one solution at level 0: the smallest in reading order, since deduction
//   loses none and 0 is tried before 1 on the first empty cell. Without a
//   solution, level 0 puts 1 in its first empty cell after every failed 0
//   and deduces again, until deduction finds a broken rule: that is the error.
// Deduction breaking a rule at level 0 ends each of them with its error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "zerone/duration.h"
#include "zerone/solve/engine_answers.h"
#include "zerone/error.h"
#include "zerone/solutions.h"
#include "zerone/solve/solution_sample.h"
#include "zerone/zerone.h"

namespace zerone {

// What TrySolveRecurse returns, on the engine: every solution into `all`
// when it is given (held there at bytesPerSolution each, within the memory
// limit), otherwise one solution. Writes into the caller's board what the
// search's first level would.
std::pair<std::optional<Zerone>, Error> EngineSearch(Zerone board, SolutionList* all, Duration timeout,
                                                     std::size_t bytesPerSolution);

// CountAndSample on the engine.
SampledCount EngineCountAndSample(Zerone board, Duration timeout);

// A count's error as the search's: "timeout" when the limit stopped it.
Error StopError(engine::StopReason reason);

}  // namespace zerone
