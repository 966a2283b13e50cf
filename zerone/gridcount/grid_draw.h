// For reduction's first search: a board's grids counted by meeting in the
// middle (counter.h), with one of them drawn uniformly. Internal to
// the library.
#pragma once

#include <functional>
#include <optional>

#include "zerone/grid_count.h"
#include "zerone/zerone.h"

namespace zerone {

struct GridDraw {
  Uint128 count;             // every grid that keeps the board's digits
  std::optional<Zerone> grid;  // one of them, each as likely; none when count is 0
};

struct GridDrawOptions {
  int threads = 1;              // the calling one among them
  // As CountGrids takes it; 0: 1 GiB, or an eighth of the machine's memory
  // when that is less.
  std::size_t memoryLimit = 0;
};

// None for a side CountGrids does not take, when the lower halves would
// not fit in the memory limit, or when `abandon` (asked every few thousand
// halves, on any of the threads) said to give up first.
std::optional<GridDraw> CountAndDrawGrids(const Zerone& board, std::function<bool()> abandon,
                                          const GridDrawOptions& options = {});

// The same count with no grid drawn.
std::optional<GridDraw> CountGridsUnlessAbandoned(const Zerone& board, std::function<bool()> abandon,
                                                  const GridDrawOptions& options = {});

}  // namespace zerone
