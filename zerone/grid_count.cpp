// Counting grids by meeting in the middle. The board is cut between its two
// middle rows. Every valid lower half (distinct valid rows, no three equal
// digits down a column) is kept, filed by its columns' numbers of 1s; then
// every upper half is enumerated and matched against the lower halves
// whose columns hold the 1s it still needs. A pair is a grid when no column
// runs three equal digits across the cut, no row of one half is a row of
// the other, and columns that are equal in the upper half differ in the
// lower one. Shares are taken by a hash of the upper half's rows, so each
// shard's count is independent of threads and of the other shards.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <thread>
#include <unordered_map>
#include <vector>

#include "zerone/count.h"
#include "zerone/line.h"
#include "zerone/seeded_random.h"

namespace zerone {
namespace {

// Valid rows of a side up to kMaxGridCountSide, by index, fit these words.
constexpr int kRowWords = 2;
using RowSet = std::uint64_t[kRowWords];

// One half of the board, read from the outer row towards the middle.
struct Half {
  std::uint64_t ones;                                // per column, its 1s, four bits each
  std::uint16_t outer, inner;                        // the two rows next to the cut, inner the nearest
  std::uint64_t rows[kRowWords];                     // the valid rows it holds, by index
  std::uint8_t columns[kMaxGridCountSide];           // per column, its digits, one bit a row
};

class GridCounter {
 public:
  GridCounter(const Zerone& board, const GridCountOptions& options)
      : n_(board.Size), h_(n_ / 2), full_(static_cast<std::uint16_t>(FullMask(n_))), options_(options) {
    std::vector<int> indexOf(std::size_t{1} << n_, -1);
    for (std::uint32_t x = 0; x <= full_; ++x)
      if (std::popcount(x) * 2 == n_ && !RunsOfThree(x) && !RunsOfThree(full_ & ~x)) {
        indexOf[x] = static_cast<int>(rows_.size());
        rows_.push_back(static_cast<std::uint16_t>(x));
      }
    candidates_.resize(static_cast<std::size_t>(n_));
    for (int r = 0; r < n_; ++r) {
      std::uint32_t zeros = 0, ones = 0;
      for (int c = 0; c < n_; ++c)
        if (const Cell& cell = board.Board[r][c]; cell.Defined) (cell.Value ? ones : zeros) |= 1u << c;
      for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        if ((rows_[i] & zeros) == 0 && (rows_[i] & ones) == ones) candidates_[r].push_back(i);
    }
    for (int c = 0; c < n_; ++c) allHalf_ |= static_cast<std::uint64_t>(h_) << (4 * c);
  }

  GridTotal run() {
    for (int r = n_ - 1; r >= h_; --r) lowerOrder_.push_back(r);
    for (int r = 0; r < h_; ++r) upperOrder_.push_back(r);
    enumerate(lowerOrder_, [&](const Half& half) { lower_[half.ones].push_back(half); }, nullptr);
    // Threads take the upper halves by their first row; this one reports
    // progress between its own.
    std::vector<GridTotal> totals(static_cast<std::size_t>(options_.threads), 0);
    const auto& firsts = candidates_[upperOrder_[0]];
    std::atomic<std::size_t> next{0};
    const auto work = [&](int t) {
      for (std::size_t i; (i = next++) < firsts.size();) {
        enumerate(upperOrder_, [&](const Half& half) { totals[t] += matches(half); }, &firsts[i]);
        if (t == 0 && options_.progress) options_.progress(static_cast<double>(i + 1) / static_cast<double>(firsts.size()));
      }
    };
    {
      std::vector<std::jthread> helpers;
      for (int t = 1; t < options_.threads; ++t) helpers.emplace_back(work, t);
      work(0);
    }
    GridTotal total = 0;
    for (const GridTotal t : totals) total += t;
    return total;
  }

 private:
  // Every half whose rows, in `order`, are distinct candidates with no three
  // equal digits down a column; from the given first row only, if any.
  template <typename Visit>
  void enumerate(const std::vector<int>& order, Visit visit, const int* first) const {
    int chosen[kMaxGridCountSide / 2 + 1];
    RowSet used = {};
    const auto descend = [&](auto& self, int depth) -> void {
      if (depth == h_) return visit(makeHalf(chosen, used));
      const auto& options = candidates_[order[depth]];
      const int* begin = depth == 0 && first ? first : options.data();
      const int* end = depth == 0 && first ? first + 1 : options.data() + options.size();
      for (const int* it = begin; it != end; ++it) {
        const int row = *it;
        if (used[row / 64] >> (row % 64) & 1) continue;
        if (depth >= 2) {
          const std::uint32_t a = rows_[chosen[depth - 2]], b = rows_[chosen[depth - 1]], x = rows_[row];
          if ((a & b & x) | (~a & ~b & ~x & full_)) continue;
        }
        chosen[depth] = row;
        used[row / 64] |= std::uint64_t{1} << (row % 64);
        self(self, depth + 1);
        used[row / 64] &= ~(std::uint64_t{1} << (row % 64));
      }
    };
    descend(descend, 0);
  }

  Half makeHalf(const int* chosen, const RowSet& used) const {
    // Bounds the constructor keeps, spelled out for the compiler.
    const int n = std::clamp(n_, 2, kMaxGridCountSide), h = n / 2;
    Half half{};
    for (int k = 0; k < h; ++k) {
      const std::uint32_t x = rows_[chosen[k]];
      for (int c = 0; c < n; ++c) {
        const std::uint32_t bit = x >> c & 1;
        half.ones += static_cast<std::uint64_t>(bit) << (4 * c);
        half.columns[c] = static_cast<std::uint8_t>(half.columns[c] | bit << k);
      }
    }
    half.inner = rows_[chosen[h - 1]];
    half.outer = h >= 2 ? rows_[chosen[h - 2]] : 0;
    for (int w = 0; w < kRowWords; ++w) half.rows[w] = used[w];
    return half;
  }

  // The lower halves that complete an upper half into grids (if it is of
  // this shard).
  std::uint64_t matches(const Half& upper) const {
    if (options_.shards > 1 && shardOf(upper) != options_.shard) return 0;
    const auto found = lower_.find(allHalf_ - upper.ones);
    if (found == lower_.end()) return 0;
    // Columns equal in the upper half must differ in the lower one.
    int equal[kMaxGridCountSide * kMaxGridCountSide][2];
    int equalCount = 0;
    for (int a = 0; a < n_; ++a)
      for (int b = a + 1; b < n_; ++b)
        if (upper.columns[a] == upper.columns[b]) {
          equal[equalCount][0] = a;
          equal[equalCount++][1] = b;
        }
    const std::uint32_t a = upper.outer, b = upper.inner;
    std::uint64_t count = 0;
    for (const Half& lower : found->second) {
      if ((upper.rows[0] & lower.rows[0]) | (upper.rows[1] & lower.rows[1])) continue;
      if (h_ >= 2) {
        // Rows a, b above the cut and c, d below, nearest first.
        const std::uint32_t c = lower.inner, d = lower.outer;
        if ((a & b & c) | (b & c & d) | (((~a & ~b & ~c) | (~b & ~c & ~d)) & full_)) continue;
      }
      bool distinct = true;
      for (int e = 0; distinct && e < equalCount; ++e)
        distinct = lower.columns[equal[e][0]] != lower.columns[equal[e][1]];
      count += distinct;
    }
    return count;
  }

  // The rows and their order fix an upper half, and so its shard.
  int shardOf(const Half& upper) const {
    std::uint64_t code = upper.rows[0] * 31 + upper.rows[1];
    for (int c = 0; c < n_; ++c) code = code * 64 + upper.columns[c];
    return static_cast<int>(SeededRandom(code).next() % static_cast<std::uint64_t>(options_.shards));
  }

  const int n_, h_;
  const std::uint16_t full_;
  const GridCountOptions& options_;
  std::uint64_t allHalf_ = 0;                           // per column, half the side
  std::vector<std::uint16_t> rows_;                     // the valid rows
  std::vector<std::vector<int>> candidates_;            // per board row, the valid rows that keep its digits
  std::vector<int> lowerOrder_, upperOrder_;            // board rows of each half, outer first
  std::unordered_map<std::uint64_t, std::vector<Half>> lower_;  // lower halves by their columns' 1s
};

}  // namespace

std::string DecimalString(GridTotal count) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(count % 10)));
    count /= 10;
  } while (count != 0);
  return digits;
}

std::pair<GridTotal, Error> CountGrids(const Zerone& board, const GridCountOptions& options) {
  if (board.Size > kMaxGridCountSide)
    return {0, NewError("side " + std::to_string(board.Size) + " is above " + std::to_string(kMaxGridCountSide) +
                        ", the largest whose halves fit in memory")};
  if (options.shards < 1 || options.shard < 0 || options.shard >= options.shards)
    return {0, NewError("shard " + std::to_string(options.shard) + " of " + std::to_string(options.shards) +
                        " does not exist")};
  if (board.Size < 2 || board.Size % 2 != 0) return {0, nullptr};
  GridCountOptions settled = options;
  settled.threads = std::max(1, options.threads);
  return {GridCounter(board, settled).run(), nullptr};
}

}  // namespace zerone
