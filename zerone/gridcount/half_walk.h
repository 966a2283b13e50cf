// The walk through halves: from the row at the cut outwards, each next row
// a candidate of its board row not used yet and making no three equal
// digits down a column with the two before it. Three ways to take the
// next rows, chosen by depth: the last two together from the pairs that
// complete the share (many shards), the rows listed as able to follow the
// two before (large boards), or the board row's candidates (the rest).
// Templates over what is kept of each half, included by the steps that
// walk (filing, the upper halves). Internal to the library.
#pragma once

#include <algorithm>

#include "zerone/gridcount/grid_counter.h"

namespace zerone::gridcount {

template <typename Keep, typename Visit>
void GridCounter::enumerate(const std::vector<int>& order, int atCut, int share, Keep keep, Visit visit) const {
  const int h = std::clamp(h_, 1, kMaxHalf);  // as the constructor keeps it, spelled out for the compiler
  Walk walk{order, &order == &upperOrder_ ? upperEnds_ : lowerEnds_, share, h};
  walk.chosen[0] = atCut;
  descend(walk, 0, keep, visit);
}

template <typename Keep, typename Visit>
void GridCounter::descend(Walk& walk, int depth, Keep& keep, Visit& visit) const {
  if (halted_.load(std::memory_order_relaxed)) return;
  if (depth >= walk.h) {
    offer(walk, walk.ones[depth], keep, visit);
    return;
  }
  // Shares below the shards, so no division (which would cost the walk
  // more than the rest of a step).
  const int share = walk.share, part = walk.parts[depth];
  const int wanted = share >= part ? share - part : share - part + options_.shards;
  if (depth >= 1 && depth == walk.h - 2 && !walk.ends.start.empty()) return takeLastPair(walk, depth, wanted, keep, visit);
  if (depth >= 2 && !followersStart_.empty()) return takeFollowers(walk, depth, wanted, keep, visit);
  takeCandidates(walk, depth, walk.chosen[0], wanted, keep, visit);
}

// A half complete: kept, with its tag, or left out.
template <typename Keep, typename Visit>
void GridCounter::offer(Walk& walk, std::uint64_t ones, Keep& keep, Visit& visit) const {
  if (abandon_ && walk.visited++ % kVisitsPerAbandonCheck == 0 && abandon_()) abandoned_ = halted_ = true;
  if (const auto tag = keep(ones)) visit(makeHalf(walk.chosen, ones), *tag);
}

// The row at `depth`, then the rows beyond it.
template <typename Keep, typename Visit>
void GridCounter::takeRow(Walk& walk, int depth, int row, Keep& keep, Visit& visit) const {
  walk.chosen[depth] = row;
  walk.ones[depth + 1] = walk.ones[depth] + rowOnes_[row];
  const int part = walk.parts[depth] + rowShares_[row];
  walk.parts[depth + 1] = part >= options_.shards ? part - options_.shards : part;
  walk.used[row / 64] |= std::uint64_t{1} << (row % 64);
  descend(walk, depth + 1, keep, visit);
  walk.used[row / 64] &= ~(std::uint64_t{1} << (row % 64));
}

// The last two rows together, from the pairs that complete the share.
template <typename Keep, typename Visit>
void GridCounter::takeLastPair(Walk& walk, int depth, int wanted, Keep& keep, Visit& visit) const {
  int* chosen = walk.chosen;
  for (const auto& [x, y] : walk.ends.at(wanted, chosen[depth - 1])) {
    if ((walk.used[x / 64] >> (x % 64) | walk.used[y / 64] >> (y % 64)) & 1) continue;
    const std::uint32_t b = rows_[chosen[depth - 1]], c = rows_[x], d = rows_[y];
    // Pairs kept by the row before them make no three equal digits with it.
    if (!walk.ends.byRowBefore && ((b & c & d) | (~b & ~c & ~d & full_))) continue;
    if (depth >= 2) {
      const std::uint32_t a = rows_[chosen[depth - 2]];
      if ((a & b & c) | (~a & ~b & ~c & full_)) continue;
    }
    chosen[depth] = x;
    chosen[depth + 1] = y;
    offer(walk, walk.ones[depth] + rowOnes_[x] + rowOnes_[y], keep, visit);
  }
}

// Only the rows that may follow the two before, if they are candidates
// here (and complete the share, for the last row).
template <typename Keep, typename Visit>
void GridCounter::takeFollowers(Walk& walk, int depth, int wanted, Keep& keep, Visit& visit) const {
  const auto& here = candidateSets_[walk.order[depth]];
  const std::size_t pair = static_cast<std::size_t>(walk.chosen[depth - 2]) * rows_.size() +
                           static_cast<std::size_t>(walk.chosen[depth - 1]);
  for (std::uint32_t i = followersStart_[pair]; i < followersStart_[pair + 1]; ++i) {
    const int row = followers_[i];
    if (((walk.used[row / 64] | ~here[row / 64]) >> (row % 64) & 1) == 0 &&
        (depth < walk.h - 1 || rowShares_[row] == wanted))
      takeRow(walk, depth, row, keep, visit);
  }
}

// The board row's candidates (those that complete the share, for the last
// row); at depth 0, the row at the cut alone.
template <typename Keep, typename Visit>
void GridCounter::takeCandidates(Walk& walk, int depth, int atCut, int wanted, Keep& keep, Visit& visit) const {
  const int h = walk.h;
  const auto& options = depth == h - 1 ? byShare_[walk.order[depth]][wanted] : candidates_[walk.order[depth]];
  const int* begin = depth == 0 ? &atCut : options.data();
  const int* end = depth == 0 ? &atCut + 1 : options.data() + options.size();
  if (depth == 0 && h == 1 && rowShares_[atCut] != wanted) return;
  for (const int* it = begin; it != end; ++it) {
    const int row = *it;
    if (walk.used[row / 64] >> (row % 64) & 1) continue;
    if (depth >= 2) {
      const std::uint32_t a = rows_[walk.chosen[depth - 2]], b = rows_[walk.chosen[depth - 1]], x = rows_[row];
      if ((a & b & x) | (~a & ~b & ~x & full_)) continue;
    }
    takeRow(walk, depth, row, keep, visit);
  }
}

inline Half GridCounter::makeHalf(const int* chosen, std::uint64_t ones) const {
  // Bounds the constructor keeps, spelled out for the compiler.
  const int n = std::clamp(n_, 2, kMaxGridCountSide), h = n / 2;
  Half half{};
  half.ones = ones;
  // Two columns are equal in the half when they are in each of its rows.
  Kept& kept = half.kept;
  std::copy(rowPairs_[chosen[0]].begin(), rowPairs_[chosen[0]].end(), kept.equalColumns);
  for (int k = 1; k < h; ++k)
    for (int w = 0; w < kPairWords; ++w) kept.equalColumns[w] &= rowPairs_[chosen[k]][w];
  if (h >= 2) kept.runs = static_cast<std::uint16_t>(~(rows_[chosen[0]] ^ rows_[chosen[1]]) & full_);
  for (int k = 0; k < h; ++k) kept.order[k] = static_cast<std::uint16_t>(chosen[k]);
  return half;
}

}  // namespace zerone::gridcount
