// Shards: a half's share is a weighted sum of its columns' 1s, modulo the
// shards; a lower half that completes an upper one needs the 1s that it
// lacks, so its share follows from the upper half's.
#include "zerone/base/seeded_random.h"
#include "zerone/gridcount/grid_counter.h"

namespace zerone::gridcount {

void GridCounter::dealShares() {
  const auto shards = static_cast<std::uint64_t>(options_.shards);
  std::uint64_t weights[kMaxGridCountSide], allShare = 0;
  // Unrelated weights: any pattern among them would fold many vectors of
  // 1s onto few shares.
  SeededRandom unrelated(0);
  for (int c = 0; c < n_; ++c) {
    weights[c] = unrelated.next() >> 20;
    allShare += weights[c] * static_cast<std::uint64_t>(h_);
  }
  for (const std::uint16_t row : rows_) {
    std::uint64_t share = 0;
    for (int c = 0; c < n_; ++c) share += (row >> c & 1) * weights[c];
    rowShares_.push_back(static_cast<int>(share % shards));
  }
  upperShare_ = options_.shard;
  lowerShare_ = static_cast<int>((allShare % shards + shards - static_cast<std::uint64_t>(options_.shard)) % shards);
  byShare_.assign(static_cast<std::size_t>(n_), std::vector<std::vector<int>>(shards));
  for (int r = 0; r < n_; ++r)
    for (const int i : candidates_[r]) byShare_[r][rowShares_[i]].push_back(i);
}

GridCounter::EndPairs GridCounter::endPairs(const std::vector<int>& order) const {
  const auto shards = static_cast<std::size_t>(options_.shards);
  std::vector<std::vector<EndPairs::Pair>> byPart(shards);
  for (const int x : candidates_[order[h_ - 2]])
    for (const int y : candidates_[order[h_ - 1]])
      if (x != y)
        byPart[static_cast<std::size_t>((rowShares_[x] + rowShares_[y]) % options_.shards)].push_back(
            {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)});
  EndPairs ends;
  ends.rows = rows_.size();
  ends.byRowBefore = shards * ends.rows <= kEndKeysAtMost;
  for (const auto& pairs : byPart)
    for (std::size_t before = 0; before < (ends.byRowBefore ? ends.rows : 1); ++before) {
      ends.start.push_back(static_cast<std::uint32_t>(ends.pairs.size()));
      const std::uint32_t b = rows_[before];
      for (const auto& [x, y] : pairs) {
        const std::uint32_t c = rows_[x], d = rows_[y];
        if (!ends.byRowBefore || (x != before && y != before && ((b & c & d) | (~b & ~c & ~d & full_)) == 0))
          ends.pairs.push_back({x, y});
      }
    }
  ends.start.push_back(static_cast<std::uint32_t>(ends.pairs.size()));
  return ends;
}

}  // namespace zerone::gridcount
