// The counter's tables: the valid rows of the side with their 1s and equal
// columns, each board row's candidates, the halves' orders, the rows at
// the cut this shard counts, the rows that may follow a pair, and the
// bound on the halves.
#include <algorithm>
#include <bit>

#include "zerone/gridcount/grid_counter.h"

namespace zerone::gridcount {

GridCounter::GridCounter(const Zerone& board, const GridCountOptions& options, bool sampling,
                         std::function<bool()> abandon, MatchPaths paths)
    : sampling_(sampling),
      paths_(paths),
      abandon_(std::move(abandon)),
      n_(std::clamp(board.Size, 2, kMaxGridCountSide)),
      h_(n_ / 2),
      full_(static_cast<std::uint16_t>(FullMask(n_))),
      options_(options),
      memoryLimit_(LowerLimitWithin(options.memoryLimit)) {
  listValidRows();
  const bool empty = readCandidates(board);
  orderHalves();
  dealShares();
  // With many shards, few of the last rows complete a share, and walking
  // every half but its last row would cost a shard the most; then the
  // last two rows are taken together, from the pairs that complete it.
  if (options_.shards >= kSharesForLastPairs && h_ >= 3) {
    upperEnds_ = endPairs(upperOrder_);
    lowerEnds_ = endPairs(lowerOrder_);
  }
  chooseCuts(empty);
}

// Rows with as many 1s as 0s and no three equal digits, with their 1s per
// column as a half counts them and their pairs of equal digits.
void GridCounter::listValidRows() {
  for (std::uint32_t x = 0; x <= full_; ++x)
    if (std::popcount(x) * 2 == n_ && !RunsOfThree(x) && !RunsOfThree(full_ & ~x)) {
      rows_.push_back(static_cast<std::uint16_t>(x));
      std::uint64_t& ones = rowOnes_.emplace_back(0);
      for (int c = 0; c < n_; ++c) ones |= static_cast<std::uint64_t>(x >> c & 1) << (kOnesBits * c);
      auto& pairs = rowPairs_.emplace_back();
      for (int b = 1; b < n_; ++b)
        for (int a = 0; a < b; ++a)
          if ((x >> a & 1) == (x >> b & 1)) pairs[PairBit(a, b) / 64] |= std::uint64_t{1} << (PairBit(a, b) % 64);
    }
  for (int c = 0; c < n_; ++c) allHalf_ |= static_cast<std::uint64_t>(h_) << (kOnesBits * c);
}

bool GridCounter::readCandidates(const Zerone& board) {
  bool empty = true;
  candidates_.resize(static_cast<std::size_t>(n_));
  for (int r = 0; r < n_; ++r) {
    std::uint32_t zeros = 0, ones = 0;
    for (int c = 0; c < n_; ++c)
      if (const Cell& cell = board.Board[r][c]; cell.Defined) (cell.Value ? ones : zeros) |= 1u << c;
    empty &= (zeros | ones) == 0;
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
      if ((rows_[i] & zeros) == 0 && (rows_[i] & ones) == ones) candidates_[r].push_back(i);
    auto& set = candidateSets_.emplace_back();
    for (const int i : candidates_[r]) set[i / 64] |= std::uint64_t{1} << (i % 64);
  }
  return empty;
}

// Both halves from the cut outwards.
void GridCounter::orderHalves() {
  for (int r = h_ - 1; r >= 0; --r) upperOrder_.push_back(r);
  for (int r = h_; r < n_; ++r) lowerOrder_.push_back(r);
}

// Turning a grid upside down swaps its halves: a pair of rows at the cut
// and its images under all eight symmetries count alike, so only the least
// of them is counted, for all. Not when sampling, whose walk takes every
// pair of an upper row at the cut. A whole count takes the pair whose
// lower row is least, and so files only the lower halves at the least row
// of each set of images, a quarter of them; a shard keeps the upper row
// least, as its shares were first dealt.
void GridCounter::chooseCuts(bool empty) {
  const bool lowerLeast = empty && !sampling_ && options_.shards == 1;
  for (const int i : candidates_[upperOrder_[0]])
    if (const int images = empty && !lowerLeast ? imagesIfLeast(rows_[i]) : 1; images > 0) {
      upperCuts_.push_back(i);
      weights_.push_back(images);
    }
  for (const int i : candidates_[lowerOrder_[0]])
    if (!lowerLeast || imagesIfLeast(rows_[i]) > 0) lowerCuts_.push_back(i);
  if (empty && !sampling_)
    for (const int a : upperCuts_) {
      std::vector<std::uint8_t>& weights = pairWeights_.emplace_back(rows_.size(), 0);
      for (const int b : lowerCuts_) weights[b] = pairImagesIfLeast(rows_[a], rows_[b], lowerLeast);
    }
}

void GridCounter::listFollowers(double halves) {
  const std::size_t count = rows_.size();
  followersStart_.clear();
  followers_.clear();
  if (halves < static_cast<double>(count * count)) return;
  for (std::size_t before = 0; before < count; ++before)
    for (std::size_t last = 0; last < count; ++last) {
      followersStart_.push_back(static_cast<std::uint32_t>(followers_.size()));
      // Where the two agree, the next row must differ.
      const std::uint32_t agree = ~(rows_[before] ^ rows_[last]) & full_;
      if (before != last)
        for (std::size_t next = 0; next < count; ++next)
          if (((rows_[next] ^ rows_[last]) & agree) == agree) followers_.push_back(static_cast<std::uint16_t>(next));
    }
  followersStart_.push_back(static_cast<std::uint32_t>(followers_.size()));
}

}  // namespace zerone::gridcount
