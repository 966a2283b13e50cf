// How many solutions a board has, and one of them sampled uniformly: what
// reduction needs of its first search, in memory that does not grow with
// the number of solutions. Internal to the library.
#pragma once

#include "zerone/duration.h"
#include "zerone/error.h"
#include "zerone/board/sampled_count.h"
#include "zerone/zerone.h"

namespace zerone {

// The board's solutions, counted, with one sampled, and as err the error
// that TrySolveRecurse with a list would give. The board's cells receive what the
// search's first level deduces, as with TrySolveRecurse.
SampledCount CountAndSample(Zerone board, Duration timeout);

}  // namespace zerone
