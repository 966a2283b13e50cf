// What the line rules leave open in one line of at most 64 cells: for every
// cell, the digits that some valid completion of the line puts there. A valid
// completion holds no three equal neighbours and at most half the line of
// either digit, so a line of odd length has none. The engine and the grader
// both reason with it. Internal to the library.
#pragma once

#include <cstdint>

namespace zerone {

// Cells as bits, bit i for cell i:
//
//   line   0 1 . . 1 0     zeros 0b100001   ones 0b010010
//   open                   canZero 0b101101  canOne 0b011110   (both digits
//                          fit cells 2 and 3: 0 1 0 1 1 0, 0 1 1 0 1 0)
struct LineOptions {
  std::uint64_t canZero;  // cells where a 0 fits some valid completion
  std::uint64_t canOne;   // cells where a 1 fits some valid completion
  bool impossible() const { return (canZero | canOne) == 0; }
};

// The options of a line of n cells (1 to 64) whose given digits are `zeros`
// and `ones`. Both masks come back empty when no valid completion exists.
LineOptions lineOptions(std::uint64_t zeros, std::uint64_t ones, int n);

// Whether the line has a valid completion at all: the forward half of the
// programme alone, for callers that ask only that (an explanation narrowing
// a contradiction asks it once per cell).
bool hasCompletion(std::uint64_t zeros, std::uint64_t ones, int n);

// Lines with at most this many empty cells are completed one way after the
// other to rule out copies of complete lines.
constexpr int kFewEmpty = 2;

// The most complete lines that such a line can copy: distinct balanced
// completions, as many as the ways to place the ones its empty cells still
// need among them, at most kFewEmpty choose kFewEmpty / 2.
constexpr int kMaxCopyableLines = [] {
  int ways = 1;
  for (int k = 1; k <= kFewEmpty / 2; ++k) ways = ways * (kFewEmpty - k + 1) / k;
  return ways;
}();

// The options of a line with at most kFewEmpty empty cells whose completion
// must differ from every one of `taken` (the `ones` masks of complete lines).
LineOptions distinctLineOptions(std::uint64_t zeros, std::uint64_t ones, int n, const std::uint64_t* taken,
                                int takenCount);

}  // namespace zerone
