// Zerone::CountSolutions and HasSolution for a caller that asks many in a
// row about boards of one side, such as a thinning pass: the engine's
// answers share what they learn from the rules (engine::Questions). For one
// thread at a time. Internal to the library.
#pragma once

#include <cstdint>
#include <utility>

#include "zerone/board.h"
#include "zerone/duration.h"
#include "zerone/solve/engine_answers.h"
#include "zerone/error.h"
#include "zerone/zerone.h"

namespace zerone {

class SolutionQuestions {
 public:
  std::pair<std::int64_t, Error> Count(const Zerone& board, std::int64_t cap, Duration timeout);
  std::pair<bool, Error> Exists(const Zerone& board, Duration timeout);
  // Whether a board that had one solution, with `digit` in cell k (reading
  // order), keeps it with that cell emptied: whether no solution holds the
  // other digit there. A time-out leaves it open: false.
  bool StaysUnique(const Zerone& board, int k, int digit, Duration timeout);
  // The same for a board of any rule set: a classic square asks the
  // engine as above, another its own search.
  bool StaysUnique(const Board& board, Position cell, int digit);

 private:
  engine::Questions engine_;
};

}  // namespace zerone
