// Line options by a dynamic programme over the cells. A partial line is in one
// of four states after each cell, by its last digit and the length of the run
// it ends (1 or 2); for each state the programme keeps the set of possible
// counts of 1s so far as a bit mask (bit k: k ones). Forward sets say which
// prefixes can be reached, backward sets which can still be completed to a
// valid line; a digit fits a cell when some state that ends with it is both.
#include "zerone/base/std_compat.h"
#include "zerone/rules/line_options.h"

#include <algorithm>
#include <array>
#include <bit>
#include <atomic>
#include <cstdlib>
#include <vector>

#include "zerone/board/line_bits.h"
#include "zerone/board/line_cache.h"

namespace zerone {
namespace {

struct States {
  std::uint64_t zero1, zero2, one1, one2;  // ends with one 0, two 0s, one 1, two 1s
};

// All ones when bit i of mask is set, else zero.
inline std::uint64_t bitMask(std::uint64_t mask, int i) { return -(mask >> i & 1); }

// The states after one cell more, which takes a 0 where `zero` is all ones
// and a 1 (one more counted) where `one` is.
inline States step(const States& p, std::uint64_t zero, std::uint64_t one) {
  return {(p.one1 | p.one2) & zero, p.zero1 & zero, (p.zero1 | p.zero2) << 1 & one, p.one1 << 1 & one};
}

// The states after cell 0 of a line whose cells allow these digits.
inline States firstCell(std::uint64_t allowZero, std::uint64_t allowOne) {
  return {1 & bitMask(allowZero, 0), 0, 2 & bitMask(allowOne, 0), 0};
}

// The same read backwards: the states after cell i - 1 from which cell i,
// taking a digit it allows, reaches a state in `back` (after cell i).
inline States stepBack(const States& back, std::uint64_t zero, std::uint64_t one) {
  return {(back.zero2 & zero) | (back.one1 >> 1 & one), back.one1 >> 1 & one, (back.one2 >> 1 & one) | (back.zero1 & zero),
          back.zero1 & zero};
}

LineOptions computeOptions(std::uint64_t zeros, std::uint64_t ones, int n) {
  const std::uint64_t allowZero = ~ones, allowOne = ~zeros;
  std::array<States, 64> forward;
  forward[0] = firstCell(allowZero, allowOne);
  for (int i = 1; i < n; ++i) {
    forward[i] = step(forward[i - 1], bitMask(allowZero, i), bitMask(allowOne, i));
  }
  // A whole line must hold exactly half its cells of each digit.
  const std::uint64_t target = n % 2 == 0 ? std::uint64_t{1} << (n / 2) : 0;
  States back{target, target, target, target};
  LineOptions options{0, 0};
  for (int i = n - 1;; --i) {
    const States& f = forward[i];
    options.canZero |= std::uint64_t{((f.zero1 & back.zero1) | (f.zero2 & back.zero2)) != 0} << i;
    options.canOne |= std::uint64_t{((f.one1 & back.one1) | (f.one2 & back.one2)) != 0} << i;
    if (i == 0) break;
    back = stepBack(back, bitMask(allowZero, i), bitMask(allowOne, i));
  }
  if ((options.canZero | options.canOne) != FullMask(n)) options = {0, 0};
  return options;
}

// Lines of up to kTableSide cells are looked up: the key is the two masks side
// by side, and an entry is filled the first time it is asked for (relaxed
// atomics: racing threads write the same value). The table comes from calloc,
// so only the pages of lines actually met take memory.
constexpr int kTableSide = 10;

class OptionsTable {
 public:
  explicit OptionsTable(int n)
      : n_(n), entries_(static_cast<std::uint32_t*>(std::calloc(std::size_t{1} << 2 * n, sizeof(std::uint32_t)))) {}

  LineOptions get(std::uint64_t zeros, std::uint64_t ones) {
    if (entries_ == nullptr) return computeOptions(zeros, ones, n_);
    compat::atomic_ref<std::uint32_t> entry(entries_[zeros | ones << n_]);
    std::uint32_t value = entry.load(std::memory_order_relaxed);
    if (value == 0) {
      const LineOptions options = computeOptions(zeros, ones, n_);
      value = kFilled | static_cast<std::uint32_t>(options.canZero | options.canOne << kTableSide);
      entry.store(value, std::memory_order_relaxed);
    }
    constexpr std::uint32_t side = (1u << kTableSide) - 1;
    return {value & side, value >> kTableSide & side};
  }

 private:
  static constexpr std::uint32_t kFilled = 1u << 31;
  int n_;
  std::uint32_t* entries_;  // null when no memory was to be had; never freed (see tableFor)
};

OptionsTable& tableFor(int n) {
  // Made once per side and never destroyed, so threads still searching while
  // the process exits find it intact.
  static std::array<OptionsTable*, kTableSide + 1> tables = [] {
    std::array<OptionsTable*, kTableSide + 1> all{};
    for (int side = 1; side <= kTableSide; ++side) all[side] = new OptionsTable(side);
    return all;
  }();
  return *tables[n];
}

}  // namespace

int lineCompletions(std::uint64_t zeros, std::uint64_t ones, int n, int limit, std::uint64_t* out) {
  int found = 0;
  forEachCompletion(zeros, ones, n, [&](std::uint64_t completion) {
    if (found < limit) out[found] = completion;
    return ++found <= limit;
  });
  return found;
}

namespace {

// The line's cells from `from` to `to` (inclusive) read forwards from the
// states after the final prefix (`prefix`, or the line's start when
// from is 0), meeting the states after `to` that complete the line.
bool completesBetween(const States& prefix, int from, int to, std::uint64_t zeros, std::uint64_t ones, int n,
                      const States& suffix) {
  const std::uint64_t allowZero = ~ones, allowOne = ~zeros, counts = (std::uint64_t{2} << (n / 2)) - 1;
  States s = from == 0 ? firstCell(allowZero, allowOne)
                       : step(prefix, bitMask(allowZero, from), bitMask(allowOne, from) & counts);
  for (int i = from + 1; i <= to; ++i) {
    if ((s.zero1 | s.zero2 | s.one1 | s.one2) == 0) return false;
    s = step(s, bitMask(allowZero, i), bitMask(allowOne, i) & counts);
  }
  return ((s.zero1 & suffix.zero1) | (s.zero2 & suffix.zero2) | (s.one1 & suffix.one1) | (s.one2 & suffix.one2)) != 0;
}

}  // namespace

// Cells farther than the distance under test are final: the states after
// the final prefix and before the final suffix are kept as the frontiers
// move in, so a test reads only the cells between them.
std::uint64_t digitsWithoutCompletion(std::uint64_t zeros, std::uint64_t ones, int n, int centre, std::uint64_t pinned) {
  if (n % 2 != 0) return (zeros | ones) & pinned;  // no line of odd length completes, whatever it holds
  const std::uint64_t target = std::uint64_t{1} << (n / 2), counts = (std::uint64_t{2} << (n / 2)) - 1;
  int low = 0, high = n - 1;                              // the cells between the final prefix and suffix
  States prefix{0, 0, 0, 0};                              // after cell low - 1
  States suffix{target, target, target, target};         // after cell high, completing the line
  for (int distance = n; distance > 0; --distance)
    for (const int k : {centre - distance, centre + distance}) {
      if (k < 0 || k >= n) continue;
      const std::uint64_t bit = std::uint64_t{1} << k;
      if (((zeros | ones) & bit & ~pinned) != 0 &&
          !completesBetween(prefix, low, high, zeros & ~bit, ones & ~bit, n, suffix)) {
        zeros &= ~bit;
        ones &= ~bit;
      }
      const std::uint64_t allowZero = ~ones, allowOne = ~zeros;
      if (k == low) {
        prefix = low == 0 ? firstCell(allowZero, allowOne)
                          : step(prefix, bitMask(allowZero, low), bitMask(allowOne, low) & counts);
        ++low;
      } else {
        suffix = stepBack(suffix, bitMask(allowZero, high), bitMask(allowOne, high));
        --high;
      }
    }
  return zeros | ones;
}

int balanceSlack(std::uint64_t zeros, std::uint64_t ones, int n) {
  if (n % 2 != 0 || n < 2) return -1;
  const std::uint64_t allowZero = ~ones, allowOne = ~zeros;
  States s = firstCell(allowZero, allowOne);
  for (int i = 1; i < n; ++i) s = step(s, bitMask(allowZero, i), bitMask(allowOne, i));
  const std::uint64_t totals = s.zero1 | s.zero2 | s.one1 | s.one2;  // bit k: k 1s reachable
  const int half = n / 2;
  if (!(totals >> half & 1)) return -1;
  return std::min(63 - std::countl_zero(totals) - half, half - std::countr_zero(totals));
}

namespace detail {

// Completions are walked cell by cell, each step only into a state from
// which the rest of the line can still be completed (backward sets), so
// the walk meets no dead end and costs at most n steps per completion.
CompletionWalk::CompletionWalk(std::uint64_t zeros, std::uint64_t ones, int n)
    : allowZero_(~ones), allowOne_(~zeros), n_(n) {
  const std::uint64_t target = std::uint64_t{1} << (n / 2);
  States back{target, target, target, target};
  for (int i = n - 1;; --i) {
    back_[i][0] = back.zero1, back_[i][1] = back.zero2, back_[i][2] = back.one1, back_[i][3] = back.one2;
    if (i == 0) break;
    back = stepBack(back, bitMask(allowZero_, i), bitMask(allowOne_, i));
  }
}

}  // namespace detail

bool hasCompletion(std::uint64_t zeros, std::uint64_t ones, int n) {
  if (n <= kTableSide) return !tableFor(n).get(zeros, ones).impossible();
  if (n % 2 != 0) return false;
  const std::uint64_t allowZero = ~ones, allowOne = ~zeros;
  // Counts of 1s above n / 2 can never come back down: they are cut off, so
  // that a prefix without any way on ends the pass early.
  const std::uint64_t counts = (std::uint64_t{2} << (n / 2)) - 1;
  States s = firstCell(allowZero, allowOne);
  for (int i = 1; i < n; ++i) {
    s = step(s, bitMask(allowZero, i), bitMask(allowOne, i) & counts);
    if ((s.zero1 | s.zero2 | s.one1 | s.one2) == 0) return false;
  }
  return ((s.zero1 | s.zero2 | s.one1 | s.one2) >> (n / 2) & 1) != 0;
}

LineOptions lineOptions(std::uint64_t zeros, std::uint64_t ones, int n) {
  if (n <= kTableSide) return tableFor(n).get(zeros, ones);
  // Longer lines go through a cache of each thread's own.
  thread_local LineCache<LineOptions> cache;
  return cache.get(zeros, ones, n, [&] { return computeOptions(zeros, ones, n); });
}

LineOptions distinctLineOptions(std::uint64_t zeros, std::uint64_t ones, int n, const std::uint64_t* taken,
                                int takenCount) {
  const std::uint64_t full = FullMask(n), empty = full & ~(zeros | ones);
  int emptyCells[kFewEmpty];
  int e = 0;
  for (std::uint64_t rest = empty; rest && e < kFewEmpty; rest &= rest - 1) emptyCells[e++] = std::countr_zero(rest);
  const int onesWanted = n / 2 - std::popcount(ones);
  LineOptions options{0, 0};
  if (n % 2 != 0 || onesWanted < 0 || onesWanted > e) return options;
  // Every choice of onesWanted empty cells for the 1s, in increasing order
  // of its bits (Gosper's hack).
  const std::uint32_t last = std::uint32_t{1} << e;
  for (std::uint32_t choice = (std::uint32_t{1} << onesWanted) - 1; choice < last;) {
    std::uint64_t lineOnes = ones;
    for (int k = 0; k < e; ++k) lineOnes |= std::uint64_t{choice >> k & 1} << emptyCells[k];
    const std::uint64_t lineZeros = full & ~lineOnes;
    bool fits = (RunsOfThree(lineOnes) | RunsOfThree(lineZeros)) == 0;
    for (int t = 0; fits && t < takenCount; ++t) fits = taken[t] != lineOnes;
    if (fits) {
      options.canOne |= lineOnes;
      options.canZero |= lineZeros;
    }
    if (choice == 0) break;
    const std::uint32_t lowest = choice & -choice, ripple = choice + lowest;
    choice = (((ripple ^ choice) >> 2) / lowest) | ripple;
  }
  return options;
}

}  // namespace zerone
