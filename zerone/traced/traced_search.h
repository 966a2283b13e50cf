// The traced search, whose every step can be logged. Internal to the library.
#pragma once

#include <optional>
#include <utility>

#include "zerone/duration.h"
#include "zerone/error.h"
#include "zerone/solutions.h"
#include "zerone/zerone.h"

namespace zerone {

// The search as Zerone::TrySolveRecurse describes it, level 0 working in the
// board's own cells. With `all`, every solution found is appended to it and
// the board returned is one of them; otherwise it is the solution stored.
std::pair<std::optional<Zerone>, Error> TracedSearch(Zerone board, SolutionList* all, Duration timeout);

}  // namespace zerone
