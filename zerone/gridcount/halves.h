// What the grid counter keeps of a half of the board, and the numbers
// that size it. Internal to the library.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "zerone/board/line_bits.h"
#include "zerone/grid_count.h"

namespace zerone::gridcount {


// The valid rows of a side, counted.
constexpr int ValidRows(int n) {
  int count = 0;
  for (std::uint64_t x = 0; x <= FullMask(n); ++x)
    count += std::popcount(x) * 2 == n && !RunsOfThree(x) && !RunsOfThree(FullMask(n) & ~x);
  return count;
}

// The valid rows of a side up to kMaxGridCountSide, one bit each, fit these
// words.
constexpr int kRowWords = (ValidRows(kMaxGridCountSide) + 63) / 64;
constexpr int kMaxHalf = kMaxGridCountSide / 2;

// Pairs of columns a < b, numbered in a triangle: (0,1) (0,2) (1,2) (0,3) ...
constexpr int PairBit(int a, int b) { return b * (b - 1) / 2 + a; }
constexpr int kColumnPairs = PairBit(kMaxGridCountSide - 2, kMaxGridCountSide - 1) + 1;
constexpr int kPairWords = (kColumnPairs + 63) / 64;

// A half's rows by index, from the cut outwards.
using RowOrder = std::array<std::uint16_t, kMaxHalf>;

// Each column's 1s in a half, three bits a column.
constexpr int kOnesBits = 3;
static_assert(kMaxHalf < 1 << kOnesBits && kOnesBits * kMaxGridCountSide + 10 <= 64);

// What a half keeps for matching: a lower one once filed by its 1s and its
// row at the cut, an upper one once its 1s are looked up.
struct Kept {
  std::uint64_t equalColumns[kPairWords];   // pairs of its columns that are equal (PairBit)
  RowOrder order;                           // its rows by index, from the cut outwards
  std::uint16_t runs;                       // columns whose two rows nearest the cut are equal
};

// One half of the board, as enumerated from the row at the cut.
struct Half {
  std::uint64_t ones;                       // per column, its 1s
  Kept kept;
};

// The halves of a group, in its order, that repeat the digit at the cut in
// the same columns.
struct RunsRange {
  std::uint16_t runs;
  std::uint32_t begin, end;
};

// The lower halves of one key. A large group is kept instead as sets of its
// halves, one bit a half: per feature, the halves that have a pair of
// columns equal or that hold a valid row (only the rows some half of the
// group holds have a set). An upper half then rules out 64 halves at a time
// with a few ORs, one set for each pair of columns it has equal and row it
// holds, instead of trying them one by one; each set is read straight
// through. The halves are ordered by the columns where they repeat the
// digit at the cut, so that those a row at the cut rules out for that take
// whole words, which are then skipped.
struct LowerGroup {
  static constexpr std::uint16_t kNoSet = 0xffff;
  std::vector<Kept> halves;                     // a small group's, one by one
  std::size_t size = 0, words = 0;              // halves, and words of a set
  std::vector<std::uint64_t> sets;              // per feature, its set
  std::vector<std::uint16_t> rowSet;            // per valid row, its feature, or kNoSet
  std::vector<RunsRange> byRuns;                // the halves, by the columns they repeat
  std::vector<std::uint16_t> orders;            // per half, its order's rows (as many as a half has), when sampling
};

// The ways of matching the counter takes: the defaults are the fast
// choices; tests set them to reach each way on any board.
struct MatchPaths {
  std::size_t setsFrom = 8;        // halves from which a group of lower halves is kept as sets
  bool oneWordInRegisters = true;  // a group of at most 64 halves matched in registers
  std::size_t upperRoom = 0;       // upper halves matched at once; 0: from the memory limit
};

// The lower halves' limit within the count's memory limit: the upper
// halves matched at once take at most a quarter of it besides.
constexpr std::size_t LowerLimitWithin(std::size_t memoryLimit) { return memoryLimit / 5 * 4; }

}  // namespace zerone::gridcount
