// The engine's answers about boards of side 2 to 64 that deduction left
// open: every solution, one solution, a count with one solution sampled, and
// counts up to a cap, each with why it stopped (the time limit of the
// control, or the memory for solutions). solve/engine_front.* makes the
// traced search's outcomes of them. Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "zerone/board/packed_grid.h"
#include "zerone/board/sampled_count.h"
#include "zerone/duration.h"
#include "zerone/engine/depth_first_walk.h"
#include "zerone/solutions.h"
#include "zerone/zerone.h"

namespace zerone::engine {

// Every solution into `found`, held there at bytesPerSolution each within
// SolutionMemoryLimit: StopReason::MemoryFull when they would pass it,
// Timeout when the control's limit passed first (found holds those found).
StopReason collectAll(const Zerone& board, SolutionList& found, SearchControl& control,
                      std::size_t bytesPerSolution);

// One solution, the smallest in reading order with `smallest`, any one
// otherwise (on as many threads as the Schrödinger level allows); none
// when there is none or the time limit passed first.
std::optional<PackedGrid> findOne(const Zerone& board, bool smallest, SearchControl& control);

// The number of solutions, counting independent groups of cells apart
// (engine/solution_count/), with one of them sampled uniformly; err is a
// time-out when the time limit stopped the count.
SampledCount countAndSample(const Zerone& board, SearchControl& control);

// The number of solutions, counting no further than cap, and why it
// stopped (Timeout: the count so far). The board is left alone.
std::pair<std::int64_t, StopReason> countSolutions(const Zerone& board, std::int64_t cap, Duration timeout);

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

  std::pair<std::int64_t, StopReason> countSolutions(const Zerone& board, std::int64_t cap, Duration timeout);

 private:
  std::unique_ptr<learn::Portfolio> learners_;  // for the side asked about last
};

// A test hook: when set, called with the cap of every countSolutions
// question this thread asks (1: whether a solution exists), so that a test
// sees which question a caller chose. Unset, it costs a test of a pointer.
using QuestionHook = void (*)(std::int64_t cap);
void SetQuestionHook(QuestionHook hook);

}  // namespace zerone::engine
