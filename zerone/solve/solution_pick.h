// How many solutions a board has, and one of them drawn uniformly: what
// reduction needs of its first search, in memory that does not grow with
// the number of solutions. Internal to the library.
#pragma once

#include <optional>

#include "zerone/duration.h"
#include "zerone/error.h"
#include "zerone/base/random.h"
#include "zerone/zerone.h"

namespace zerone {

struct SolutionPick {
  Uint128 count = 0;            // solutions found (all of them unless err is a time-out)
  std::optional<Zerone> pick;   // one of them, each as likely; none when count is 0
  Error err;                    // what TrySolveRecurse with a list returns on the board
};

// The board's solutions, counted, with one picked, and the error that
// TrySolveRecurse with a list would give. The board's cells receive what the
// search's first level deduces, as with TrySolveRecurse.
SolutionPick CountAndPick(Zerone board, Duration timeout);

}  // namespace zerone
