// A line of at most 64 cells as two bit masks, the one representation of a
// line's digits under the rule checker's, the engine's and the grader's
// board states: bit k of `zeros` is set when cell k holds 0, bit k of
// `ones` when it holds 1. Internal to the library.
//
//   line    0 1 . 1 0 .     zeros 0b010001   (bit 0 is cell 0)
//                           ones  0b001010
#pragma once

#include <cstdint>

#include "zerone/board.h"  // kMaxSide, the longest line

namespace zerone {

// Trivial, so that a state's lines beyond its board's side are left as
// they are: states are copied, often, only as far as their side. Make them
// with {} for an empty line.
struct LineBits {
  std::uint64_t zeros, ones;
  std::uint64_t defined() const { return zeros | ones; }
  std::uint64_t of(int digit) const { return digit ? ones : zeros; }
};

// The same with the number of each digit beside, for the states that ask
// for them at every step (the checker's, the grader's).
struct CountedLine : LineBits {
  int count[2];  // of 0s and of 1s
};

// The digit of the cell where `row` (a row's line) and column `column`
// cross, or -1 for an empty one.
constexpr int DigitAt(const LineBits& row, int column) {
  const std::uint64_t bit = std::uint64_t{1} << column;
  return row.ones & bit ? 1 : row.zeros & bit ? 0 : -1;
}

// Puts the digit in, or takes it out of, the cell at (r, c) of a board's
// row r and column c, counts and all: the grader's boards keep both.
inline void PutDigit(CountedLine& row, CountedLine& column, int r, int c, int digit) {
  (digit ? row.ones : row.zeros) |= std::uint64_t{1} << c;
  (digit ? column.ones : column.zeros) |= std::uint64_t{1} << r;
  ++row.count[digit];
  ++column.count[digit];
}
inline void TakeDigit(CountedLine& row, CountedLine& column, int r, int c, int digit) {
  (digit ? row.ones : row.zeros) &= ~(std::uint64_t{1} << c);
  (digit ? column.ones : column.zeros) &= ~(std::uint64_t{1} << r);
  --row.count[digit];
  --column.count[digit];
}

// The mask of a whole line of n cells (n at most 64).
constexpr std::uint64_t FullMask(int n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; }

// Bit i is set where three cells of `digits` start at cell i: i, i+1, i+2.
constexpr std::uint64_t RunsOfThree(std::uint64_t digits) { return digits & digits >> 1 & digits >> 2; }

}  // namespace zerone
