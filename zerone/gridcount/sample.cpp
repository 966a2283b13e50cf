// Sampling a grid once the count is done: the one numbered so in the order
// the count walked them.
#include <algorithm>
#include <optional>

#include "zerone/gridcount/grid_counter.h"

namespace zerone::gridcount {

Zerone GridCounter::sample(Uint128 index) {
  abandon_ = nullptr;  // the count is done: the sample finishes
  std::size_t item = 0;
  while (index >= itemCounts_[item]) index -= itemCounts_[item++];
  const auto weight = static_cast<Uint128>(weights_[item]);
  const int image = static_cast<int>(index % weight);
  Uppers uppers;
  std::optional<Pair> pair;
  auto rest = static_cast<std::uint64_t>(index / weight);
  for (const Part part : partsOf(item)) {
    if (pair) break;
    uppersAt(upperCuts_[item], part, kAllUppers, uppers);
    rest -= matchesToSample(uppers, item, rest, pair);
  }
  std::uint32_t rows[kMaxGridCountSide] = {};
  for (int k = 0; k < h_; ++k) {
    rows[upperOrder_[k]] = rows_[pair->upper->order[k]];
    rows[lowerOrder_[k]] = rows_[pair->group->sets.empty() ? pair->group->halves[pair->lower].order[k]
                                                           : pair->group->orders[pair->lower * h_ + k]];
  }
  // The image-th of the transforms that take the row at the cut to rows
  // not met before: none, swapping digits, mirroring, both.
  const std::uint32_t atCut = rows[upperOrder_[0]];
  std::uint32_t seen[4];
  int distinct = 0;
  for (int t = 0; t < 4; ++t) {
    const std::uint32_t moved = transformed(atCut, t);
    if (std::find(seen, seen + distinct, moved) != seen + distinct) continue;
    seen[distinct] = moved;
    if (distinct++ == image) {
      for (int r = 0; r < n_; ++r) rows[r] = transformed(rows[r], t);
      break;
    }
  }
  Zerone grid = New(n_);
  for (int r = 0; r < n_; ++r)
    for (int c = 0; c < n_; ++c) grid.Board[r][c] = {true, static_cast<std::int8_t>(rows[r] >> c & 1)};
  return grid;
}

}  // namespace zerone::gridcount
