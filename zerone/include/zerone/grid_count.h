// Counting every grid that completes a board, exactly, for boards with few
// or no given digits, and in shares that machines can count apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "zerone/error.h"
#include "zerone/uint128.h"
#include "zerone/zerone.h"

namespace zerone {

// A former name of the count's type, kept so that programs using it build.
using GridTotal [[deprecated("use zerone::Uint128")]] = Uint128;

// The largest side CountGrids takes. It keeps the valid lower halves of the
// board (of its shard) in memory: about 0.2 GiB for the whole count at
// side 10. From side 12 on, only boards that give enough digits fit (an
// empty side 12 has some 10^10 halves); row indices of side 14 still fit
// 16 bits and its columns' 1s three bits each.
constexpr int kMaxGridCountSide = 14;

struct GridCountOptions {
  // Share `shard` of `shards`: the counts of shards 0 to shards - 1 add up
  // to the whole count, and each is counted without the others.
  int shard = 0, shards = 1;
  int threads = 1;
  // The most memory the count may take, in bytes: four fifths of it for the
  // lower halves, kept throughout, the rest for the upper halves matched at
  // once. 0: half the machine's memory.
  std::size_t memoryLimit = 0;
  // Called now and then with the share of the work done, from 0 to 1, on
  // the calling thread.
  std::function<void(double)> progress;
  // Asked now and then, on any of the threads at once, whether to give up:
  // once it says true, the count stops and fails with "abandoned".
  std::function<bool()> abandon;
};

// The number of valid grids that keep every digit the board gives (its
// share, with shards). A side that is odd, or a given digit that breaks a
// rule, leaves 0. Fails for a side above kMaxGridCountSide, for a shard
// outside 0 to shards - 1, when the lower halves would take more than the
// memory limit (then more shards take less each), and when abandoned.
std::pair<Uint128, Error> CountGrids(const Zerone& board, const GridCountOptions& options = {});

// The fewest shards, a power of two, that CountGrids's bound lets the
// board's count fit in (the memory limit of `options`): what to say to a
// count refused for its memory. The bound takes seconds on an empty side
// 14; `options.abandon` stops it (then the answer is 1).
std::int64_t GridCountShardsNeeded(const Zerone& board, const GridCountOptions& options = {});

}  // namespace zerone
