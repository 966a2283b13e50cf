// Turning a board: transposed, then upside down. Rows and columns obey the
// same rules, so a turned board has as many grids, and the counter cuts a
// board with digits the way whose halves are fewest. Internal to the library.
#pragma once

#include "zerone/grid_count.h"
#include "zerone/zerone.h"

namespace zerone::gridcount {

struct Turn {
  bool transposed = false, upsideDown = false;
};

// The board turned; with `back`, a grid of the turned board turned back
// into a grid of the board itself.
Zerone Turned(const Zerone& board, Turn turn, bool back = false);

// The counter enumerates every half and files the lower ones, so a board
// with digits is cut the way whose halves are fewest in all, among those
// whose lower halves fit in memory (upside down when only that fits): its
// given digits may narrow its columns far more than its rows. The empty
// board is left as it is: it looks alike every way, and its shards stay
// dealt as they were.
Turn CheapestTurn(const Zerone& board, const GridCountOptions& options);

// The memory limits a count takes when none is given: CountGrids's, half
// the machine's; reduction's and CountSolutions's race, which a caller did
// not ask for by name, no more than 1 GiB, and on a small machine no more
// than an eighth of its memory.
std::size_t DefaultMemoryLimit();
std::size_t RaceMemoryLimit();

}  // namespace zerone::gridcount
