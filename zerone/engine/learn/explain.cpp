// Reasons of the line rules. A digit that a line forced is explained from
// the line as it stood when the digit was set (its cells earlier on the
// trail): first by the two rules that show at a glance (two equal
// neighbours, half the line already of the other digit), otherwise by
// dropping the line's cells one by one, farthest first, while the digit
// stays forced. A conflict in a line is narrowed the same way. Each reason
// is a clause: the forced literal, then the negations of the cells it rests on.
#include <bit>
#include <cstdint>
#include <vector>

#include "zerone/engine/learn/learner.h"
#include "zerone/rules/line_options.h"
#include "zerone/board/line_bits.h"

namespace zerone::engine::learn {
namespace {

// The same reasons come up again and again (on one 40x40 puzzle, 219,739
// narrowings of 19,563 lines, cells and digits): each thread keeps the
// last ones it worked out, by a hash of what they were asked of, in a
// table of fixed size. The narrowing is a function of its arguments alone, so a
// reason found here is the one it would give.
std::uint64_t cachedNarrow(std::uint64_t zeros, std::uint64_t ones, int n, int centre, std::uint64_t pinned) {
  struct Entry {
    std::uint64_t zeros = 0, ones = 0, pinned = 0, cells = 0;
    std::int32_t n = 0, centre = 0;  // n 0: empty
  };
  constexpr std::size_t kEntries = std::size_t{1} << 13;  // 320 KiB a thread
  thread_local std::vector<Entry> cache(kEntries);
  std::uint64_t hash = zeros * 0x9E3779B97F4A7C15u ^ (ones + 0x632BE59BD9B4E019u) * 0xC2B2AE3D27D4EB4Fu ^
                       pinned * 0x165667B19E3779F9u ^ static_cast<std::uint64_t>(n << 8 | (centre + 1));
  hash ^= hash >> 29;
  Entry& entry = cache[hash & (kEntries - 1)];
  if (entry.n == n && entry.centre == centre && entry.zeros == zeros && entry.ones == ones && entry.pinned == pinned)
    return entry.cells;
  entry = {zeros, ones, pinned, digitsWithoutCompletion(zeros, ones, n, centre, pinned), n, centre};
  return entry.cells;
}

// Two cells holding `digits` that leave no room for that digit at k: its
// two neighbours on one side, or one on each side; 0 when there are none.
std::uint64_t equalNeighbours(std::uint64_t digits, int k, int n) {
  const auto holds = [&](int j) { return j >= 0 && j < n && (digits >> j & 1); };
  const int pairs[3][2] = {{k - 2, k - 1}, {k - 1, k + 1}, {k + 1, k + 2}};
  for (const auto& pair : pairs)
    if (holds(pair[0]) && holds(pair[1])) return std::uint64_t{1} << pair[0] | std::uint64_t{1} << pair[1];
  return 0;
}

}  // namespace

std::span<const Lit> Learner::reasonOf(int var) {
  const int reason = reason_[var];
  if (reason >= 0) return {literals(reason), static_cast<std::size_t>(clauseSize(reason))};
  if (reason == kLineReason) explainLine(var);
  return {slot(var), slotSize_[var]};
}

void Learner::addLineCells(std::vector<Lit>& out, Direction direction, int index, std::uint64_t cells) const {
  for (; cells; cells &= cells - 1) {
    const int cell = cellAt(direction, index, std::countr_zero(cells));
    out.push_back(litOf(cell, value_[cell] ^ 1));
  }
}

void Learner::explainLine(int var) {
  const Direction direction = reasonColumn_[var] ? Direction::Column : Direction::Row;
  const bool byRow = direction == Direction::Row;
  const int index = byRow ? var / n_ : var % n_, k = byRow ? var % n_ : var / n_;
  const int digit = value_[var];
  const auto [zeros, ones] = stood_[var];
  const std::uint64_t bit = std::uint64_t{1} << k;
  const std::uint64_t others = digit ? zeros : ones;
  std::uint64_t cells = equalNeighbours(others, k, n_);
  if (!cells && std::popcount(others) == n_ / 2) cells = others;
  if (!cells) {
    // The other digit in the cell leaves the line without completion.
    const std::uint64_t tried = digit ? zeros | bit : zeros, triedOnes = digit ? ones : ones | bit;
    cells = cachedNarrow(tried, triedOnes, n_, k, bit) & ~bit;
  }
  Lit* reason = slot(var);
  int size = 0;
  reason[size++] = litOf(var, digit);
  for (; cells; cells &= cells - 1) {
    const int cell = cellAt(direction, index, std::countr_zero(cells));
    reason[size++] = litOf(cell, value_[cell] ^ 1);
  }
  slotSize_[var] = static_cast<std::uint8_t>(size);
  reason_[var] = kSlotReason;
}

void Learner::lineConflict(Direction direction, int index) {
  const LineBits& line = lines_.line(direction, index);
  std::uint64_t cells = 0;
  for (const std::uint64_t digits : {line.zeros, line.ones}) {
    if (const std::uint64_t runs = RunsOfThree(digits)) cells = std::uint64_t{7} << std::countr_zero(runs);
    else if (std::popcount(digits) > n_ / 2) {
      cells = digits;
      while (std::popcount(cells) > n_ / 2 + 1) cells &= cells - 1;
    }
    if (cells) break;
  }
  if (!cells) cells = cachedNarrow(line.zeros, line.ones, n_, -1, 0);
  conflict_.clear();
  addLineCells(conflict_, direction, index, cells);
}

std::vector<std::vector<Lit>> Learner::reasons() {
  std::vector<std::vector<Lit>> all;
  for (const Lit lit : trail_)
    if (level_[varOf(lit)] > 0 && reason_[varOf(lit)] != kDecision) {
      const std::span<const Lit> reason = reasonOf(varOf(lit));
      all.emplace_back(reason.begin(), reason.end());
    }
  return all;
}

std::vector<std::vector<Lit>> Learner::learnedClauses() const {
  std::vector<std::vector<Lit>> all;
  for (const int clause : learnts_)
    if (!(arena_[clause + 1] & kSelector))
      all.emplace_back(arena_.begin() + clause + kHeaderWords, arena_.begin() + clause + kHeaderWords + clauseSize(clause));
  return all;
}

}  // namespace zerone::engine::learn
