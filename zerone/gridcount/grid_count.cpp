// Counting every grid that completes a board: the public calls.
#include <algorithm>
#include <optional>
#include <string>

#include "zerone/grid_count.h"
#include "zerone/gridcount/grid_counter.h"
#include "zerone/gridcount/turn.h"

namespace zerone {

std::pair<Uint128, Error> CountGrids(const Zerone& board, const GridCountOptions& options) {
  if (board.Size > kMaxGridCountSide)
    return {0, NewError("side " + std::to_string(board.Size) + " is above " + std::to_string(kMaxGridCountSide) +
                        ", the largest this counter takes")};
  if (options.shards < 1 || options.shard < 0 || options.shard >= options.shards)
    return {0, NewError("shard " + std::to_string(options.shard) + " of " + std::to_string(options.shards) +
                        " does not exist")};
  // A side that is odd or below 2 has no grids, which is an answer and not an error; a bad shard
  // is reported before this.
  if (board.Size < 2 || board.Size % 2 != 0) return {0, nullptr};
  GridCountOptions settled = options;
  settled.threads = std::max(1, options.threads);
  if (settled.memoryLimit == 0) settled.memoryLimit = gridcount::DefaultMemoryLimit();
  // Turning the board maps its grids one to one, so the count of the turned board is the board's
  // own.
  const Zerone cut = gridcount::Turned(board, gridcount::CheapestTurn(board, settled));
  gridcount::GridCounter counter(cut, settled, false, settled.abandon);
  if (const std::optional<Uint128> count = counter.run()) return {*count, nullptr};
  // run() gives none both when abandoned and when past the memory limit, so this test must come
  // before the memory message.
  if (counter.abandoned()) return {0, NewError("abandoned")};
  return {0, NewError("the count of the board would take more than " +
                      std::to_string(settled.memoryLimit >> 20) + " MiB; count it in more shards")};
}

std::int64_t GridCountShardsNeeded(const Zerone& board, const GridCountOptions& options) {
  // CountGrids settles these sides without filing a half, so one shard will do.
  if (board.Size > kMaxGridCountSide || board.Size < 2 || board.Size % 2 != 0) return 1;
  GridCountOptions settled = options;
  if (settled.memoryLimit == 0) settled.memoryLimit = gridcount::DefaultMemoryLimit();
  settled.shards = 1, settled.shard = 0;
  const Zerone cut = gridcount::Turned(board, gridcount::CheapestTurn(board, settled));
  const gridcount::GridCounter counter(cut, settled, false, settled.abandon);
  // The limit is tested against the lower halves, the second of the pair, from a bound alone:
  // run() is not called here, so no half is filed.
  return counter.shardsToFit(counter.halvesAtMost().second);
}

}  // namespace zerone
