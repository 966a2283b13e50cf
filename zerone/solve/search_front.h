// The front of the search calls: the traced search when its steps are to
// be logged (Verbosity 2 and above) or the side is beyond the engine's, the
// engine otherwise. Both give the same outcomes. Internal to the library.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "zerone/duration.h"
#include "zerone/error.h"
#include "zerone/solutions.h"
#include "zerone/zerone.h"

namespace zerone {

// Whether the engine answers for this board: no trace asked, a side it takes.
bool EngineServes(const Zerone& board);

// TrySolveRecurse's outcome on the board, with every solution added to
// `all` when given (each costing `bytesPerSolution` of the solution memory).
std::pair<std::optional<Zerone>, Error> Search(Zerone board, SolutionList* all, Duration timeout,
                                               std::size_t bytesPerSolution);

}  // namespace zerone
