// The search's outcomes computed by the engine, for boards of side 2 to 64.
// Internal to the library: Zerone's search calls choose between this and
// the traced search.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "zerone/duration.h"
#include "zerone/error.h"
#include "zerone/solve/solution_pick.h"
#include "zerone/solutions.h"
#include "zerone/zerone.h"

namespace zerone::engine {

// What TrySolveRecurse returns, with the same error texts: every solution
// into `all` when it is given (held there at bytesPerSolution each, within
// the memory limit), otherwise one solution, the smallest in reading order
// at Schrödinger level 0. Like the traced search it deduces in the caller's
// board first and writes there what the search's first level would.
std::pair<std::optional<Zerone>, Error> search(Zerone board, SolutionList* all, Duration timeout,
                                               std::size_t bytesPerSolution);

// CountAndPick (solution_pick.h) on the engine, counting independent groups
// of cells apart (count/counter.h).
SolutionPick countAndPick(Zerone board, Duration timeout);

// The number of solutions, counting no further than cap; with a time-out,
// the count so far and the error "timeout". The board is left alone.
std::pair<std::int64_t, Error> countSolutions(const Zerone& board, std::int64_t cap, Duration timeout);

namespace learn {
class Portfolio;
}

// countSolutions for a caller that asks question after question about
// boards of one side, such as a thinning pass: the small counts share the
// learners (as many as the Schrödinger level allows threads), so that what
// they learn from the rules serves the next question. For one thread at a time.
class Questions {
 public:
  Questions();
  ~Questions();
  Questions(const Questions&) = delete;
  Questions& operator=(const Questions&) = delete;

  std::pair<std::int64_t, Error> countSolutions(const Zerone& board, std::int64_t cap, Duration timeout);

 private:
  std::unique_ptr<learn::Portfolio> learners_;  // for the side asked about last
};

// How many countSolutions questions this thread has asked, by cap: whether
// a solution exists (cap 1) or more. Tests and benchmarks read it to see
// which question a caller chose.
struct CountQuestions {
  std::uint64_t existence = 0, counts = 0;
};
CountQuestions& countQuestionsAsked();

}  // namespace zerone::engine
