// A line of at most 64 cells as two bit masks, the one representation of a
// line's digits under the rule checker's, the engine's and the grader's
// board states: bit k of `zeros` is set when cell k holds 0, bit k of
// `ones` when it holds 1. Internal to the library.
//
//   line    0 1 . 1 0 .     zeros 0b010001   (bit 0 is cell 0)
//                           ones  0b001010
#pragma once

#include <cstdint>

namespace zerone {

// The largest side that lines of masks take.
constexpr int kMaxSide = 64;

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

// The mask of a whole line of n cells (n at most 64).
constexpr std::uint64_t FullMask(int n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; }

// Bit i is set where three cells of `digits` start at cell i: i, i+1, i+2.
constexpr std::uint64_t RunsOfThree(std::uint64_t digits) { return digits & digits >> 1 & digits >> 2; }

}  // namespace zerone
