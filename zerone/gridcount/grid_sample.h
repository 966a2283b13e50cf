// For reduction's first search: a board's grids counted by meeting in the
// middle (grid_counter.h), with one of them sampled uniformly. Internal to
// the library.
#pragma once

#include <functional>
#include <optional>

#include "zerone/board/sampled_count.h"
#include "zerone/grid_count.h"
#include "zerone/zerone.h"

namespace zerone {

struct GridSampleOptions {
  int threads = 1;              // the calling one among them
  // As CountGrids takes it; 0: 1 GiB, or an eighth of the machine's memory
  // when that is less.
  std::size_t memoryLimit = 0;
};

// None for a side CountGrids does not take, when the lower halves would
// not fit in the memory limit, or when `abandon` (asked every few thousand
// halves, on any of the threads) said to give up first.
std::optional<SampledCount> CountAndSampleGrids(const Zerone& board, std::function<bool()> abandon,
                                          const GridSampleOptions& options = {});

// The same count with no grid sampled.
std::optional<SampledCount> CountGridsUnlessAbandoned(const Zerone& board, std::function<bool()> abandon,
                                                  const GridSampleOptions& options = {});

}  // namespace zerone
