// Solving and counting boards of any rule set (<zerone/board.h>). A
// classic square board goes to the same searches as Zerone's own calls;
// the others to a search that follows every sign and line rule.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "zerone/duration.h"
#include "zerone/error.h"
#include "zerone/board.h"

namespace zerone {

// The number of solutions, counting no further than cap (a cap of 2 tells
// whether a puzzle is unique), with the solutions found appended to
// `solutions` when given (at most cap). A board that breaks a rule has 0.
// A positive timeout bounds the search: it then fails with a time-out and
// the count reached, every solution of which is a true one.
std::pair<std::int64_t, Error> CountSolutions(const Board& board, std::int64_t cap, Duration timeout,
                                                   std::vector<Board>* solutions = nullptr);

// One solution, the same for the same board, or none; the only error is a
// time-out.
std::pair<std::optional<Board>, Error> Solve(const Board& board, Duration timeout);

}  // namespace zerone
