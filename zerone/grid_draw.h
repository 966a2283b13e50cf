// For reduction's first search: a board's grids counted by meeting in the
// middle (grid_count.cpp), with one of them drawn uniformly. Internal to
// the library.
#pragma once

#include <functional>
#include <optional>

#include "zerone/count.h"
#include "zerone/zerone.h"

namespace zerone {

struct GridDraw {
  GridTotal count;             // every grid that keeps the board's digits
  std::optional<Zerone> grid;  // one of them, each as likely; none when count is 0
};

// None for a side CountGrids does not take, when the lower halves would
// not fit in `memoryLimit` bytes (0: half the machine's memory), or when
// `abandon` (asked every few thousand halves) said to give up first. On the
// calling thread alone.
std::optional<GridDraw> CountAndDrawGrids(const Zerone& board, std::function<bool()> abandon,
                                          std::size_t memoryLimit = 0);

// The same count with no grid drawn.
std::optional<GridDraw> CountGridsUnlessAbandoned(const Zerone& board, std::function<bool()> abandon);

}  // namespace zerone
