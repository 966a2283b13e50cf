// Lookahead: every empty cell is tried with each digit. A digit whose
// propagation fails is ruled out, so the cell takes the other one; and the
// cell whose two digits propagate furthest is where a guess splits the tree
// best. Internal to the engine.
#pragma once

#include <cstdint>

#include "zerone/engine/engine.h"
#include "zerone/engine/depth_first_walk.h"

namespace zerone::engine {

struct LookaheadResult {
  bool consistent;  // false: some cell fails with both digits
  int branchCell;   // an empty cell to guess next; -1 when the grid is complete
};

// Probes the empty cells of the given rows (a bit mask) until none is ruled
// out any more, assigning the digits that follow at the engine's current
// level. The engine must be propagated. With a clock, each cell probed
// counts as work, and when the clock says to stop, the lookahead ends
// early: what it assigned holds, and it names no cell to guess.
LookaheadResult lookahead(Engine& engine, std::uint64_t rows = ~std::uint64_t{0}, WorkClock* clock = nullptr,
                          SearchControl* control = nullptr);

}  // namespace zerone::engine
