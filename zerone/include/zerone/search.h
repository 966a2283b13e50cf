// Every question a search answers, on a board of any rule set
// (<zerone/board.h>), through one set of calls: a classic square goes to
// the searches of Zerone's own calls (the engine, or the traced search
// when its steps are logged), the others to the search by line deductions
// that follows every sign and line rule. A positive timeout bounds each;
// a CancelScope (<zerone/cancel.h>) stops each as at its time limit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "zerone/board.h"
#include "zerone/duration.h"
#include "zerone/error.h"
#include "zerone/uint128.h"

namespace zerone {

// The number of solutions, counting no further than cap (a cap of 2 tells
// whether a puzzle is unique), with the solutions found appended to
// `solutions` when given (at most cap). A board that breaks a rule has 0.
// A timeout fails with the count reached, every solution of which is a
// true one.
std::pair<std::int64_t, Error> CountSolutions(const Board& board, std::int64_t cap, Duration timeout,
                                              std::vector<Board>* solutions = nullptr);

// One solution, the same for the same board, or none; the only error is a
// time-out.
std::pair<std::optional<Board>, Error> Solve(const Board& board, Duration timeout);

// The exact number of solutions, however many: a short search first, then,
// where it serves (classic squares up to side 14), the grid counter on
// `threads` threads, and the search again beyond. Fails on a time-out, or
// with the grid counter's error when it cannot count in memory and no
// search finished either.
std::pair<Uint128, Error> CountEverySolution(const Board& board, Duration timeout, int threads = 1);

// Every solution, each as its cells (CellsText), at most `most` of them.
// With `whole`, a board with more than `most` fails instead, with "the
// board has N solutions, more than the MOST a list holds" said at once
// from its count where the grid counter knows it quickly, before memory
// fills, or "more than MOST solutions". A board that breaks a rule has
// none. Classic squares are held one bit per cell while they are found.
std::pair<std::vector<std::string>, Error> ListSolutions(const Board& board, std::int64_t most, bool whole,
                                                         Duration timeout);

}  // namespace zerone
