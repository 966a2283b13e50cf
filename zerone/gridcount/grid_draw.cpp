// A board's grids counted for reduction's first search, with one of them
// drawn uniformly.
#include "zerone/gridcount/grid_draw.h"

#include <optional>
#include <vector>

#include "zerone/base/random.h"
#include "zerone/gridcount/counter.h"
#include "zerone/gridcount/turn.h"

namespace zerone {

using gridcount::CheapestTurn;
using gridcount::DefaultMemoryLimit;
using gridcount::RaceMemoryLimit;
using gridcount::Turned;

namespace {

// The count, and with `drawing` a grid drawn. A board whose lower halves
// do not fit the memory is counted in shards, one after another, as many
// as it takes (2, 4, 8 and on, up to kMostShardsToDraw); a draw then picks
// a shard by its count and draws within it, so every grid stays as likely.
constexpr int kMostShardsToDraw = 1024;

std::optional<GridDraw> countAndMaybeDraw(const Zerone& board, const std::function<bool()>& abandon, bool drawing,
                                          const GridDrawOptions& drawOptions) {
  if (board.Size < 2 || board.Size > kMaxGridCountSide || board.Size % 2 != 0) return std::nullopt;
  GridCountOptions options;
  options.threads = std::max(1, drawOptions.threads);
  options.memoryLimit = drawOptions.memoryLimit != 0 ? drawOptions.memoryLimit : RaceMemoryLimit();
  for (options.shards = 1; options.shards <= kMostShardsToDraw; options.shards *= 2) {
    options.shard = 0;
    const gridcount::Turn turn = CheapestTurn(board, options);
    const Zerone cut = Turned(board, turn);
    std::vector<Uint128> counts;
    for (; options.shard < options.shards; ++options.shard) {
      // Drawing counters throughout: a shard's count is the draw's only if
      // counted the same way (on the empty board the symmetries fold it
      // otherwise).
      gridcount::GridCounter counter(cut, options, drawing, abandon);
      const std::optional<Uint128> count = counter.run();
      if (!count && counter.abandoned()) return std::nullopt;
      if (!count) break;
      if (options.shards == 1) {
        GridDraw drawn{*count, std::nullopt};
        if (drawing && *count > 0) drawn.grid = Turned(counter.draw(RandomUint128(*count)), turn, true);
        return drawn;
      }
      counts.push_back(*count);
    }
    if (options.shard < options.shards) continue;  // a shard did not fit
    GridDraw drawn{0, std::nullopt};
    for (const Uint128 count : counts) drawn.count += count;
    if (drawing && drawn.count > 0) {
      Uint128 index = RandomUint128(drawn.count);
      for (options.shard = 0; index >= counts[static_cast<std::size_t>(options.shard)]; ++options.shard)
        index -= counts[static_cast<std::size_t>(options.shard)];
      gridcount::GridCounter counter(cut, options, true, abandon);
      if (!counter.run()) return std::nullopt;
      drawn.grid = Turned(counter.draw(index), turn, true);
    }
    return drawn;
  }
  return std::nullopt;
}

}  // namespace

std::optional<GridDraw> CountAndDrawGrids(const Zerone& board, std::function<bool()> abandon,
                                          const GridDrawOptions& options) {
  return countAndMaybeDraw(board, abandon, true, options);
}

std::optional<GridDraw> CountGridsUnlessAbandoned(const Zerone& board, std::function<bool()> abandon,
                                                  const GridDrawOptions& options) {
  return countAndMaybeDraw(board, abandon, false, options);
}

}  // namespace zerone
