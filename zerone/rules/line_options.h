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

// The valid completions of a line of n cells (even, 2 to 64), as the `ones`
// masks of the whole line, in reading order (0 before 1): up to `limit` of them go to `out`; the count returned is exact
// up to limit + 1, which means more.
int lineCompletions(std::uint64_t zeros, std::uint64_t ones, int n, int limit, std::uint64_t* out);

// For a line without a valid completion: its digits that still leave it
// without one when the others are dropped one by one, farthest from cell
// `centre` first (left before right at equal distance; centre -1 drops
// from the right end), `pinned` digits kept. What a reason rests on.
std::uint64_t digitsWithoutCompletion(std::uint64_t zeros, std::uint64_t ones, int n, int centre, std::uint64_t pinned);

// How close the line is to holding as many 1s, or as few, as its empty
// cells could take without three alike (balance aside): 0 when a balanced
// completion needs the extreme; -1 when there is no balanced completion.
// Lines far from both extremes have many completions.
int balanceSlack(std::uint64_t zeros, std::uint64_t ones, int n);

namespace detail {
class CompletionWalk {
 public:
  CompletionWalk(std::uint64_t zeros, std::uint64_t ones, int n);
  // Calls visit(ones) for each completion until it returns false; false then.
  template <typename Visit>
  bool run(Visit& visit) const {
    return step(0, 0, 0, 0, 0, visit) && step(0, 1, 0, 0, 0, visit);
  }

 private:
  // Cell i takes `digit`, after a run of `run` such digits before it.
  template <typename Visit>
  bool step(int i, int digit, int run, int count, std::uint64_t lineOnes, Visit& visit) const {
    if (!((digit ? allowOne_ : allowZero_) >> i & 1)) return true;
    run += 1;
    count += digit;
    if (run > 2 || !(back_[i][2 * digit + run - 1] >> count & 1)) return true;
    lineOnes |= std::uint64_t{static_cast<unsigned>(digit)} << i;
    if (i == n_ - 1) return visit(lineOnes);
    return step(i + 1, 0, digit ? 0 : run, count, lineOnes, visit) &&
           step(i + 1, 1, digit ? run : 0, count, lineOnes, visit);
  }

  std::uint64_t back_[64][4];  // after cell i: counts from which the rest completes, by last digit and run
  const std::uint64_t allowZero_, allowOne_;
  const int n_;
};
}  // namespace detail

// Calls visit(ones) for every valid completion, in reading order, until it
// returns false; whether it never did.
template <typename Visit>
bool forEachCompletion(std::uint64_t zeros, std::uint64_t ones, int n, Visit visit) {
  if (n % 2 != 0 || n < 2) return true;
  return detail::CompletionWalk(zeros, ones, n).run(visit);
}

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
